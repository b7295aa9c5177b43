#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// How one voice plays; the sources work these out each frame from volume, pitch and position.
struct VoiceSettings {
    float gainLeft = 1;
    float gainRight = 1;
    float pitch = 1;  // playback speed: 2 plays an octave up in half the time
    bool loop = false;
    bool paused = false;
};

// The mixer: a fixed set of voices summed into interleaved stereo floats at 44.1 kHz.
//
// Two sides share it. The main thread starts, changes and stops voices and reads their
// positions; the audio side (the SDL device's callback thread, or the main thread itself for
// the null device and for tests) renders them with Mix or just moves them on with Advance.
// Sync, once a frame on the main thread, exchanges the two sides' copies under a lock held
// only for the copy; the audio side locks as briefly at the start and end of each block and
// never allocates. Memory of a clip a voice lets go of is kept until the audio side can no
// longer be reading it.
class Mixer {
public:
    static constexpr int kVoices = 128;
    static constexpr int kOutputRate = 44100;

    // A voice as handed out by Play. Ids of voices that ended or were stopped go stale: they
    // read as not playing and changes through them are ignored.
    struct VoiceId {
        int slot = -1;
        uint32_t play = 0;
        explicit operator bool() const { return slot >= 0; }
    };

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Main thread --------------------------------------------------------------------------
    // Starts clip at startFrame (in the clip's own frames). An empty id when clip is null or
    // every voice is busy (the latter logged once).
    VoiceId Play(AudioClipPtr clip, const VoiceSettings& settings, double startFrame = 0);
    void Set(VoiceId id, const VoiceSettings& settings);
    void Seek(VoiceId id, double frame);
    // Ends the voice; the audio side fades it out over one block so it does not click.
    void Stop(VoiceId id);
    // Started, not stopped and not past its end (a paused voice is still playing here).
    bool IsPlaying(VoiceId id) const;
    // Play position in clip frames, as of the latest Sync (or the latest Play/Seek).
    double Position(VoiceId id) const;
    int playingVoices() const;
    void Sync();
    // Blocks until every playing voice's clip has the samples its next `frames` output frames
    // read: for a headless run, whose mix must not depend on how fast a clip streams in.
    void WaitForSamples(int frames) const;

    // Audio side ---------------------------------------------------------------------------
    // Renders `frames` frames into out (2 floats a frame), overwriting it.
    void Mix(float* out, int frames);
    // The same, and each bus of `buses` (2 floats a frame each, overwritten) gets the voices
    // whose clip `busOf` gives its index (a negative index: no bus). Buses are taken before
    // the limiter, so each reads as if it played alone.
    void Mix(float* out, int frames, const std::function<int(const AudioClip&)>& busOf,
             std::vector<std::vector<float>>& buses);
    // Moves every voice on by `frames` output frames without rendering: the null device.
    void Advance(int frames);

private:
    struct MainVoice {
        AudioClipPtr clip;
        VoiceSettings settings;
        uint32_t play = 0;    // which Play this is, as the VoiceId says
        uint32_t serial = 0;  // bumps on Play and Seek: the audio side restarts there
        double startFrame = 0;
        double position = 0;
        bool active = false;
        uint64_t quietAfter = 0;  // audio blocks after which a stopped slot is silent
    };
    struct Params {
        const AudioClip* clip = nullptr;
        VoiceSettings settings;
        uint32_t serial = 0;
        double startFrame = 0;
        bool active = false;
    };
    struct State {
        uint32_t serial = 0;
        double position = 0;
        bool finished = false;
    };
    struct AudioVoice {
        Params params;
        State state;
        float gainLeft = 0, gainRight = 0;  // as of the end of the latest block
        bool fresh = false;                 // first block: no gain ramp
    };
    struct Released {
        AudioClipPtr clip;
        uint64_t freeAfter;  // 0 until the Sync that tells the audio side
    };

    bool Current(VoiceId id) const;
    void Release(MainVoice& voice);
    void BeginBlock();
    void EndBlock();
    void Render(AudioVoice& v, float* out, int frames);
    void Limit(float* out, int frames);

    // Main side.
    std::array<MainVoice, kVoices> _main;
    std::vector<Released> _released;
    uint32_t _nextSerial = 1;
    uint64_t _blocksSeen = 0;
    bool _reportedFull = false;

    // Shared between the sides, under _lock.
    mutable std::mutex _lock;
    std::array<Params, kVoices> _sharedParams;
    std::array<State, kVoices> _sharedState;
    uint64_t _blocks = 0;

    // Audio side.
    std::array<AudioVoice, kVoices> _audio;
    float _limiterGain = 1;
};

}  // namespace engine
