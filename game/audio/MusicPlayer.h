#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipStreamer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/foundation/MenuEnums.h"

// The run's one music player. It plays each track twice, fades up from silence on every
// scene load and track start and down to silence shortly before a track ends, and follows
// the player's music volume. Derived players choose the tracks.
//
// A track with an intro (a clip whose loop starts past its beginning) is heard as intro, body,
// body: the second hearing runs on from the loop point without a break instead of replaying
// the intro, and only its end fades down.
//
// Tracks are long, so a player asks for one without waiting on the disk (PlayWhenReady): the
// library reads it on its worker, and the track starts in the first frame after its header is
// in (a headless run: always the next frame), playing what has streamed in so far.
class MusicPlayer : public engine::Component {
public:
    // Length of every fade, and how long before a track's end the fade down begins.
    float FadeInDuration = 2;
    // Seconds of real time the music takes to fade down under a jingle (the level-end screen
    // pauses the game, so this fade cannot run on game time).
    float JingleFadeDuration = 1;

    static MusicPlayer* Instance() { return _instance.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    virtual void PlayRandomTrack() {}
    virtual void LoadSounds() {}
    // Fades up from silence and plays `clip` from its start.
    virtual void Play(const engine::AudioClipPtr& clip);
    // Plays the clip as Play does once it is read; until then nothing new starts. A clip that
    // cannot be read leaves the music silent, as a missing one does.
    void PlayWhenReady(std::shared_ptr<engine::PendingAudioClip> pending);
    // Whether a clip asked for is still being read.
    bool WaitsForTrack() const { return _pending != nullptr; }
    // Fades the music down and plays `clip` once over it, at the music volume. The music stays
    // down (no replays, no new tracks) until the next scene load.
    void PlayJingle(const engine::AudioClipPtr& clip);
    // The level's end; the base player has no jingles.
    virtual void PlayLevelEndJingle(bool /*isVictory*/) {}
    engine::AudioSource* JingleSource() const { return _jingleSource.get(); }
    bool HoldsForJingle() const { return _jingleHold; }

    FadeMode Mode() const { return _mode; }
    engine::AudioSource* MusicSource();

    static void Register();

private:
    void OnSceneLoaded();
    void OnVolumeChange(float volume);
    void FadeUpFromSilence();
    void StartFade(FadeMode mode);
    engine::Routine FadeRoutine(float target, float duration, bool realTime);
    // Whether a track with an intro has come round to its loop point: its second hearing.
    void FollowLoop(engine::AudioSource& source);
    void MoveToOrigin();

    static inline engine::Handle<MusicPlayer> _instance;
    engine::Handle<engine::AudioSource> _musicSource;
    engine::Handle<engine::AudioSource> _jingleSource;
    std::shared_ptr<engine::PendingAudioClip> _pending;
    bool _playedOnce = false;
    bool _jingleHold = false;
    float _lastTime = 0;  // the track's play position as of the previous frame
    FadeMode _mode = FadeMode::Normal;
    engine::RoutineHandle _fade;
    engine::Connection _sceneListener;
    engine::Connection _volumeListener;
};

// The game's music player: menu tracks in the main menu ("Music/MainMenu"), game tracks
// everywhere else ("Music/Game"), a random one at a time. The jingles are asked for at the wake,
// so they are in memory long before a level ends.
class CustomMusicPlayer : public MusicPlayer {
public:
    // Whether the active scene is the main menu. The scene flow lives above the sound layer,
    // so it fills this in when its types are registered; unset, every scene plays game music.
    static inline std::function<bool()> IsMainMenu;

    void PlayRandomTrack() override;
    void LoadSounds() override;
    // The level's end: "Music/Jingles/Victory" or "Music/Jingles/Defeat" over the music.
    void PlayLevelEndJingle(bool isVictory) override;

    // Index of the track for r in [0, 1]: every track of `count` gets an equal share.
    static int TrackIndex(float r, int count);

    // The tracks' resource paths ("Music/Game/..."): a track is decoded only when it is chosen.
    const std::vector<std::string>& MainMenuTracks() const { return _mainMenu; }
    const std::vector<std::string>& GameTracks() const { return _gameMusic; }

    static void Register();

private:
    std::vector<std::string> _mainMenu;
    std::vector<std::string> _gameMusic;
    std::shared_ptr<engine::PendingAudioClip> _victory;
    std::shared_ptr<engine::PendingAudioClip> _defeat;
};
