#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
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
            _device.reset();
            Log::Warning("Audio: no sound device (" + error + "); sounds play silently");
        }
    } else {
        Log::Info("Audio: no sound device in a headless run; sounds play silently");
    }
    g_current = this;
}

AudioSystem::~AudioSystem() {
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
    _mixer.Sync();
    if (!hasDevice() && realSeconds > 0) {
        _pendingFrames += realSeconds * Mixer::kOutputRate;
        const double whole = std::floor(_pendingFrames);
        _pendingFrames -= whole;
        if (whole > 0) {
            _mixer.Advance(static_cast<int>(whole));
            _mixer.Sync();
        }
    }
}

void AudioSystem::EndFrame() {
    Step(Time::unscaledDeltaTime());
}

void AudioSystem::Shutdown() {
    if (_device) _device->Close();
    _device.reset();
}

}  // namespace engine
