/*
 * Scales a source's volume by the player's setting. Awake records the designed volume and
 * subscribes, Start applies the current setting, and OnDestroy ends the subscription.
 */
#include "game/audio/SoundVolumeAdapter.h"

#include "engine/core/Reflection.h"
#include "game/data/UserSettings.h"

namespace Skivra {

void SoundVolumeAdapter::Awake() {
    _source = GetComponent<engine::AudioSource>();
    if (!_source) return;
    _initialVolume = _source->volume();
    _volumeListener = UserSettings::Instance().OnSoundVolumeChangedSignal.Connect(
        this, &SoundVolumeAdapter::OnSoundVolumeChanged);
}

void SoundVolumeAdapter::Start() {
    OnSoundVolumeChanged(UserSettings::Instance().SoundVolume());
}

void SoundVolumeAdapter::OnDestroy() {
    _volumeListener.Disconnect();
}

void SoundVolumeAdapter::OnSoundVolumeChanged(float volume) {
    // Always computed from the recorded volume: 0.8 at setting 0.5 gives 0.4, and returning to 1
    // restores 0.8.
    if (_source) _source->SetVolume(_initialVolume * volume);
}

void SoundVolumeAdapter::Register() {
    engine::Registry::Register<SoundVolumeAdapter>("SoundVolumeAdapter");
}

}  // namespace Skivra
