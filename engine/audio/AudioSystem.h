#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSource;
class AudioListener;

// The audio module's part in the frame. It owns the mixer and plays it through the SDL
// device when one opens; otherwise (a headless run, or no device) through the null device,
// which moves every sound on by the real clock, so a track ends and a fade runs exactly when
// it would with speakers. Sources follow real time: they play on while the game is paused.
//
// At the end of every frame it works out each source's volume, pan and pitch from the
// listener and hands them to the mixer.
class AudioSystem : public EngineSystem {
public:
    enum class Output {
        Device,  // the SDL device if one opens, else the null device
        Silent,  // the null device
    };

    explicit AudioSystem(Output output = Output::Device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system sources play through (the latest made that still lives), or null.
    static AudioSystem* Current();

    Mixer& mixer() { return _mixer; }
    // Whether sound reaches a real device.
    bool hasDevice() const { return _device && _device->isOpen(); }

    // The listener's master volume, 0..1.
    float volume() const { return _volume; }
    void SetVolume(float volume);

    // The enabled listener enabled last, or null.
    AudioListener* listener() const;

    // Brings every source up to date, then lets `realSeconds` pass on the null device.
    void Step(double realSeconds);

    void EndFrame() override;  // Step(Time::unscaledDeltaTime())
    void Shutdown() override;  // stops output

private:
    friend class AudioSource;
    friend class AudioListener;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);

    Mixer _mixer;
    std::unique_ptr<AudioDevice> _device;
    std::vector<AudioSource*> _sources;      // enabled sources; each removes itself
    std::vector<AudioListener*> _listeners;  // enabled listeners, latest last
    float _volume = 1;
    double _pendingFrames = 0;  // the null device's fraction of a frame still to play
};

}  // namespace engine
