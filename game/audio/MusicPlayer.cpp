#include "game/audio/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/audio/SoundPlayer.h"
#include "game/data/UserSettings.h"

void MusicPlayer::Awake() {
    MoveToOrigin();
    // The first player of the run stays; copies in later scenes remove themselves.
    if (_instance && _instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::World* world = engine::World::Current();
    _sceneListener = world->scenes().sceneLoaded.Connect(
        [this](engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); });
    engine::DontDestroyOnLoad(gameObject());
    LoadSounds();
    _volumeListener =
        UserSettings::Instance().OnMusicVolumeChanged.Connect(this, &MusicPlayer::OnVolumeChange);
    // The interface sounds' player comes with the music, its clips read as the scene loads,
    // rather than in the frame of the first pickup or hit.
    SoundPlayer::Instance();
    SoundPlayer::AttachUISourceTo(transform());
}

void MusicPlayer::OnDestroy() {
    _sceneListener.Disconnect();
    _volumeListener.Disconnect();
    if (_instance.get() == this) _instance = nullptr;
}

engine::AudioSource* MusicPlayer::MusicSource() {
    if (!_musicSource) _musicSource = GetComponent<engine::AudioSource>();
    return _musicSource.get();
}

void MusicPlayer::MoveToOrigin() {
    transform().SetParent(nullptr);
    transform().SetPosition({0, 0, 0});
}

void MusicPlayer::OnSceneLoaded() {
    MoveToOrigin();
    if (_jingleHold) {
        _jingleHold = false;
        if (_jingleSource) _jingleSource->Stop();
    }
    SetEnabled(true);
    FadeUpFromSilence();
}

void MusicPlayer::OnVolumeChange(float volume) {
    if (_jingleSource) _jingleSource->SetVolume(volume);
    if (_jingleHold) return;  // the music stays down under the jingle
    if (engine::AudioSource* source = MusicSource()) source->SetVolume(volume);
}

void MusicPlayer::Play(const engine::AudioClipPtr& clip) {
    FadeUpFromSilence();
    engine::AudioSource* source = MusicSource();
    if (!source) return;
    source->clip = clip;
    // A track with an intro loops from its loop point into its second hearing.
    source->loop = clip && clip->loopStart() > 0;
    _lastTime = 0;
    source->Play();
}

void MusicPlayer::PlayWhenReady(std::shared_ptr<engine::PendingAudioClip> pending) {
    _pending = std::move(pending);
}

void MusicPlayer::PlayJingle(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    _jingleHold = true;
    StopRoutine(_fade);
    _mode = FadeMode::In;
    _fade = StartRoutine(FadeRoutine(0, JingleFadeDuration, true));
    if (!_jingleSource) {
        engine::GameObject* go = engine::CreateGameObject("Jingle");
        go->transform().SetParent(&transform(), false);
        _jingleSource = &go->AddComponent<engine::AudioSource>();
        _jingleSource->SetSpatialBlend(0);
    }
    _jingleSource->SetVolume(UserSettings::Instance().MusicVolume());
    _jingleSource->clip = clip;
    _jingleSource->Play();
}

void MusicPlayer::FadeUpFromSilence() {
    if (engine::AudioSource* source = MusicSource()) source->SetVolume(0);
    StartFade(FadeMode::Out);
}

void MusicPlayer::StartFade(FadeMode mode) {
    StopRoutine(_fade);
    _mode = mode;
    _fade = StartRoutine(FadeRoutine(mode == FadeMode::Out ? 1.0f : 0.0f, FadeInDuration, false));
}

// Up (towards the music volume, read at every step) or down to silence over `duration`, on
// game time unless `realTime`: a track's fade holds still while the game is paused.
engine::Routine MusicPlayer::FadeRoutine(float up, float duration, bool realTime) {
    engine::AudioSource* source = MusicSource();
    if (!source) {
        _mode = FadeMode::Normal;
        co_return;
    }
    float progress = 0;
    const float from = source->volume();
    while (true) {
        const float target = up > 0 ? UserSettings::Instance().MusicVolume() : 0.0f;
        const bool reached = up > 0 ? source->volume() >= target : source->volume() <= 0;
        if (reached) {
            _mode = FadeMode::Normal;
            co_return;
        }
        progress += realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        const float t = duration > 0 ? std::clamp(progress / duration, 0.0f, 1.0f) : 1.0f;
        source->SetVolume(from + (target - from) * t);
        co_await engine::Wait::EndOfFrame();
    }
}

void MusicPlayer::FollowLoop(engine::AudioSource& source) {
    const float time = source.time();
    if (time < _lastTime) {
        // Round to the loop point: this hearing is the second and ends with the clip.
        source.loop = false;
        _playedOnce = true;
    }
    _lastTime = time;
}

void MusicPlayer::Update() {
    engine::AudioSource* source = MusicSource();
    if (!source || _jingleHold) return;
    if (_pending) {
        if (!_pending->ready()) return;
        const engine::AudioClipPtr clip = _pending->clip();
        _pending.reset();
        Play(clip);
        return;
    }
    if (source->loop && source->isPlaying()) {
        FollowLoop(*source);
        return;  // no fade down at the loop point: the body goes on without a break
    }
    if (_mode == FadeMode::Normal && source->isPlaying() && source->clip &&
        source->clip->length() - source->time() < FadeInDuration)
        StartFade(FadeMode::In);
    if (!source->isPlaying()) {
        if (_playedOnce) {
            PlayRandomTrack();
            _playedOnce = false;
        } else {
            // Every track is heard twice in a row before another is chosen.
            _playedOnce = true;
            source->Stop();
            Play(source->clip);
        }
    }
}

void MusicPlayer::Register() {
    engine::Registry::Register<MusicPlayer>("MusicPlayer", [](engine::Fields<MusicPlayer>& f) {
        f.Field("FadeInDuration", &MusicPlayer::FadeInDuration);
        f.Field("JingleFadeDuration", &MusicPlayer::JingleFadeDuration);
    });
}

// --- the game's tracks ------------------------------------------------------------------------

void CustomMusicPlayer::LoadSounds() {
    engine::AudioClipLibrary& clips = engine::AudioClipLibrary::Shared();
    // Track names only: seven long tracks decoded in the wake frame would stall it. The two
    // short jingles are read on the library's worker while the game plays.
    if (_mainMenu.empty()) _mainMenu = clips.PathsIn("Music/MainMenu");
    if (_gameMusic.empty()) _gameMusic = clips.PathsIn("Music/Game");
    if (!_victory) _victory = clips.LoadAsync("Music/Jingles/Victory");
    if (!_defeat) _defeat = clips.LoadAsync("Music/Jingles/Defeat");
}

int CustomMusicPlayer::TrackIndex(float r, int count) {
    if (count <= 0) return -1;
    return std::clamp(static_cast<int>(r * static_cast<float>(count)), 0, count - 1);
}

void CustomMusicPlayer::PlayRandomTrack() {
    const bool menu = IsMainMenu && IsMainMenu();
    const std::vector<std::string>& list = menu ? _mainMenu : _gameMusic;
    if (list.empty()) return;
    const int index = TrackIndex(engine::Random::value(), static_cast<int>(list.size()));
    PlayWhenReady(
        engine::AudioClipLibrary::Shared().LoadAsync(list[static_cast<std::size_t>(index)]));
}

void CustomMusicPlayer::PlayLevelEndJingle(bool isVictory) {
    std::shared_ptr<engine::PendingAudioClip>& jingle = isVictory ? _victory : _defeat;
    if (!jingle) LoadSounds();
    // Asked for at the wake: read long ago, so this does not wait on the disk in practice.
    PlayJingle(jingle->Wait());
}

void CustomMusicPlayer::Register() {
    engine::Registry::Register<CustomMusicPlayer>(
        "CustomMusicPlayer",
        [](engine::Fields<CustomMusicPlayer>& f) { f.Inherit<MusicPlayer>(); });
}
