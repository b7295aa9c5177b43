#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Object.h"  // brings in Component.h in the order it needs

namespace engine {

class AudioListener;
class AudioSystem;

// How a positional sound fades with distance from the listener.
enum class AudioRolloffMode {
    Logarithmic,  // full up to minDistance, then minDistance / distance, held past maxDistance
    Linear,       // full up to minDistance, falling in a straight line to silence at maxDistance
};

// Plays clips at its object's position. One clip plays at a time through Play; any number of
// one-shots may overlap it and each other. Playback runs on real time, so sources play on
// while the game is paused (time scale 0); disabling the source stops it.
//
// isPlaying, time and the end of a clip are as the mixer last reported them, which is at the
// end of every frame.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool playOnAwake = false;  // play `clip` whenever the source is enabled
    bool loop = false;
    bool mute = false;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    ~AudioSource() override;

    float volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);  // clamped to 0..3; playback speed, resampled
    // 0: heard the same wherever it is; 1: fully positional (larger values count as 1).
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    // Left (-1) to right (1) for the non-positional share of the sound.
    float panStereo() const { return _panStereo; }
    void SetPanStereo(float pan);

    // Plays `clip` from its start (restarting it if it was playing or paused). A disabled
    // source, or one on an inactive object, plays nothing and logs a warning.
    void Play();
    // Plays `oneShot` once over whatever plays already, at volume × volumeScale.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
    // Holds every sound of the source where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Ends every sound of the source.
    void Stop();

    // A sound of the source is playing and not paused.
    bool isPlaying() const;
    // Play position in `clip`'s seconds (0 when it is not playing).
    float time() const;
    // Moves the playing clip to `seconds` (clamped to the clip).
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    static void Register();

private:
    friend class AudioSystem;
    struct OneShot {
        Mixer::VoiceId voice;
        float volumeScale;
    };

    AudioSystem* System();
    // Whether a play request can be honoured; says why not in one line.
    bool CanPlay();
    // Volume, pan and pitch for the mixer from the listener and the source's place.
    VoiceSettings Settings(const AudioListener* listener, float master, float scale,
                           bool looping) const;
    void Refresh();  // by the audio system each frame
    void Forget();   // the audio system is going away

    float _volume = 1;
    float _pitch = 1;
    float _spatialBlend = 0;
    float _panStereo = 0;
    bool _paused = false;
    AudioSystem* _system = nullptr;
    Mixer::VoiceId _voice;
    std::vector<OneShot> _oneShots;
};

}  // namespace engine
