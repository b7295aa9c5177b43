#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/foundation/MenuEnums.h"

// The run's one music player. It plays each track twice, fades up from silence on every
// scene load and track start and down to silence shortly before a track ends, and follows
// the player's music volume. Derived players choose the tracks.
class MusicPlayer : public engine::Component {
public:
    // Length of every fade, and how long before a track's end the fade down begins.
    float FadeInDuration = 2;

    static MusicPlayer* Instance() { return _instance.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    virtual void PlayRandomTrack() {}
    virtual void LoadSounds() {}
    // Fades up from silence and plays `clip` from its start.
    virtual void Play(const engine::AudioClipPtr& clip);

    FadeMode Mode() const { return _mode; }
    engine::AudioSource* MusicSource();

    static void Register();

private:
    void OnSceneLoaded();
    void OnVolumeChange(float volume);
    void FadeUpFromSilence();
    void StartFade(FadeMode mode);
    engine::Routine FadeRoutine(float target);
    void MoveToOrigin();

    static inline engine::Handle<MusicPlayer> _instance;
    engine::Handle<engine::AudioSource> _musicSource;
    bool _playedOnce = false;
    FadeMode _mode = FadeMode::Normal;
    engine::RoutineHandle _fade;
    engine::Connection _sceneListener;
    engine::Connection _volumeListener;
};

// The game's music player: menu tracks in the main menu ("Music/MainMenu"), game tracks
// everywhere else ("Music/Game"), a random one at a time.
class CustomMusicPlayer : public MusicPlayer {
public:
    // Whether the active scene is the main menu. The scene flow lives above the sound layer,
    // so it fills this in when its types are registered; unset, every scene plays game music.
    static inline std::function<bool()> IsMainMenu;

    void PlayRandomTrack() override;
    void LoadSounds() override;

    // Index of the track for r in [0, 1]: every track of `count` gets an equal share.
    static int TrackIndex(float r, int count);

    const std::vector<engine::AudioClipPtr>& MainMenuTracks() const { return _mainMenu; }
    const std::vector<engine::AudioClipPtr>& GameTracks() const { return _gameMusic; }

    static void Register();

private:
    std::vector<engine::AudioClipPtr> _mainMenu;
    std::vector<engine::AudioClipPtr> _gameMusic;
};
