/*
 * Drives the mixer once a frame and keeps the lists of sources and listeners it works from.
 * EndFrame calls Step, which refreshes the sources, syncs their settings into the mixer and,
 * without an open device, moves the voices on itself through Mixer::Advance or, when metering,
 * Meter. Components find the system through g_current and add or remove themselves; the destructor
 * clears their back pointers, so they may outlive it.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem(Output output) {
    RegisterAudioTypes();
    if (output == Output::Device) {
        _device = std::make_unique<AudioDevice>(_mixer);
        std::string error;
        if (!_device->Open(error)) {
            // With _device gone hasDevice() is false, which makes Step run the voices by the clock
            // instead.
            _device.reset();
            Log::Warning("Audio: no sound device (" + error + "); sounds play silently");
        }
    }
    g_current = this;
}

AudioSystem::~AudioSystem() {
    // Output stops first; then the components are detached, or their destructors would call Remove
    // on a dead system.
    Shutdown();
    for (AudioSource* s : _sources) s->Forget();
    for (AudioListener* l : _listeners) l->_system = nullptr;
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

void AudioSystem::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

AudioListener* AudioSystem::listener() const {
    return _listeners.empty() ? nullptr : _listeners.back();
}

void AudioSystem::Add(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end())
        _sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase(_sources, &source);
}

// Erasing first moves a listener added again to the end, where listener() looks. With A then B
// enabled, B is heard from; removing B hands over to A.
void AudioSystem::Add(AudioListener& listener) {
    std::erase(_listeners, &listener);
    _listeners.push_back(&listener);
}

void AudioSystem::Remove(AudioListener& listener) {
    std::erase(_listeners, &listener);
}

void AudioSystem::Step(double realSeconds) {
    // A copy: a source may stop (and so stay registered) but never unregister while
    // refreshing; the copy keeps this safe should that change.
    const std::vector<AudioSource*> sources = _sources;
    for (AudioSource* s : sources) s->Refresh();
    // Passes the refreshed settings to the mixer's audio side before any frames are played with
    // them.
    _mixer.Sync();
    if (!hasDevice() && realSeconds > 0) {
        // Only whole frames can be played, so the rest is carried over: if 800.4 fall due, 800
        // play and 0.4 waits for the next step.
        _pendingFrames += realSeconds * Mixer::kOutputRate;
        const double whole = std::floor(_pendingFrames);
        _pendingFrames -= whole;
        if (whole > 0) {
            if (_metering) {
                // What a run of fixed frames measures never depends on the disk's speed.
                const Application* app = Application::Current();
                if (app && app->fixedFrames()) _mixer.WaitForSamples(static_cast<int>(whole));
                Meter(static_cast<int>(whole));
            } else
                _mixer.Advance(static_cast<int>(whole));
            // Brings back the new positions and endings, so isPlaying and time are current before
            // the next frame.
            _mixer.Sync();
        }
    }
}

float AudioSystem::MeterWindow::rms() const {
    return samples > 0 ? static_cast<float>(std::sqrt(squares / static_cast<double>(samples)))
                       : 0.0f;
}

// samples counts both sides, so samples / 2 / kOutputRate is the window's length in seconds. An
// unfinished window scales up: 100 crossings in half a second read as 200.
float AudioSystem::MeterWindow::crossingsPerSecond() const {
    return samples > 0 ? static_cast<float>(crossings * 2.0 * Mixer::kOutputRate /
                                            static_cast<double>(samples))
                       : 0.0f;
}

void AudioSystem::MeterWindow::Add(const float* frame, float& previousLeft) {
    for (int c = 0; c < 2; ++c) {
        peak = std::max(peak, std::abs(frame[c]));
        squares += static_cast<double>(frame[c]) * frame[c];
    }
    samples += 2;
    if ((frame[0] < 0) != (previousLeft < 0)) ++crossings;
    previousLeft = frame[0];
}

void AudioSystem::SetMeterBuses(const std::vector<std::string>& prefixes) {
    _buses.clear();
    for (const std::string& prefix : prefixes) _buses.push_back({prefix, {}});
    // Buses set later start silent, in step with the seconds already measured.
    for (MeterBus& bus : _buses) bus.windows.resize(_windows.size());
    _busBuffers.assign(_buses.size(), {});
}

void AudioSystem::Meter(int frames) {
    _meterBuffer.resize(2 * static_cast<std::size_t>(frames));
    if (_buses.empty()) {
        _mixer.Mix(_meterBuffer.data(), frames);
    } else {
        // The first matching prefix wins, so a narrower one must come earlier: after "sfx/", a bus
        // for "sfx/guns/" gets nothing. Sounds with -1 go straight into the main mix.
        const auto busOf = [this](const AudioClip& clip) {
            for (std::size_t b = 0; b < _buses.size(); ++b)
                if (clip.path().starts_with(_buses[b].prefix)) return static_cast<int>(b);
            return -1;
        };
        _mixer.Mix(_meterBuffer.data(), frames, busOf, _busBuffers);
    }
    for (int i = 0; i < frames; ++i) {
        // A window closes after one second of frames, even in the middle of a call, and all buses
        // roll over on the same frame to keep their indices aligned.
        if (_windows.empty() || _windowFrames >= Mixer::kOutputRate) {
            _windows.emplace_back();
            for (MeterBus& bus : _buses) bus.windows.emplace_back();
            _windowFrames = 0;
        }
        const std::size_t at = 2 * static_cast<std::size_t>(i);
        _windows.back().Add(&_meterBuffer[at], _previousLeft);
        for (std::size_t b = 0; b < _buses.size(); ++b)
            _buses[b].windows.back().Add(&_busBuffers[b][at], _buses[b].previousLeft);
        ++_windowFrames;
    }
}

void AudioSystem::EndFrame() {
    Step(Time::unscaledDeltaTime());
}

// Can be called again, as the destructor does, because _device is null after the first time.
void AudioSystem::Shutdown() {
    if (_device) _device->Close();
    _device.reset();
}

}  // namespace engine
