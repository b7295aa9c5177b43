/*
 * Keeps a listener in the current AudioSystem's list while it is enabled; the volume calls go
 * straight to that system and touch no listener state.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"

namespace engine {

AudioListener::~AudioListener() {
    if (_system) _system->Remove(*this);
}

// Without a system the volume reads 1, and setting it does nothing.
float AudioListener::volume() {
    const AudioSystem* system = AudioSystem::Current();
    return system ? system->volume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Current()) system->SetVolume(volume);
}

void AudioListener::OnEnable() {
    _system = AudioSystem::Current();
    if (_system) _system->Add(*this);
}

void AudioListener::OnDisable() {
    if (_system) _system->Remove(*this);
    _system = nullptr;
}

void AudioListener::Register() {
    Registry::Register<AudioListener>("AudioListener");
}

}  // namespace engine
