#pragma once

#include <memory>
#include <string>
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

    // Loudness of one second of the null device's output (both sides together).
    struct MeterWindow {
        float peak = 0;      // largest absolute sample, 0..1
        double squares = 0;  // sum of squared samples
        long samples = 0;
        long crossings = 0;  // sign changes of the left side: they rise with the pitch
        float rms() const;
        // Sign changes a second: a sound played faster (a higher pitch) crosses more often.
        float crossingsPerSecond() const;
        // One stereo frame; `previousLeft` is the left sample before it, and becomes this one.
        void Add(const float* frame, float& previousLeft);
    };
    // With metering on, the null device renders what it plays instead of only moving the
    // sounds on, and keeps the loudness of every second (a headless run's audio report).
    void SetMetering(bool on) { _metering = on; }
    bool metering() const { return _metering; }
    const std::vector<MeterWindow>& meterWindows() const { return _windows; }
    // The same seconds for parts of the mix: each bus takes the sounds whose clip path begins
    // with its prefix (a sound goes to the first bus that fits), measured before the limiter,
    // so the engine hum, the shots and the music can each be read.
    struct MeterBus {
        std::string prefix;
        std::vector<MeterWindow> windows;  // one a second, in step with meterWindows()
        float previousLeft = 0;
    };
    void SetMeterBuses(const std::vector<std::string>& prefixes);
    const std::vector<MeterBus>& meterBuses() const { return _buses; }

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
    void Meter(int frames);
    bool _metering = false;
    std::vector<MeterWindow> _windows;
    long _windowFrames = 0;  // frames in the latest window so far
    std::vector<float> _meterBuffer;
    float _previousLeft = 0;
    std::vector<MeterBus> _buses;
    std::vector<std::vector<float>> _busBuffers;
};

}  // namespace engine
