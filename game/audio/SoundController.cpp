#include "game/audio/SoundController.h"

#include "engine/core/Reflection.h"
#include "game/data/UserSettings.h"

namespace Skivra {

void SoundController::Awake() {
    _source = GetComponent<engine::AudioSource>();
    if (!_source) return;
    _originalvolume = _source->volume();
    UserSettings& settings = UserSettings::Instance();
    _source->SetVolume(_originalvolume * settings.SoundVolume());
    _volumeListener =
        settings.OnSoundVolumeChangedSignal.Connect(this, &SoundController::OnSoundVolumeChanged);
}

void SoundController::OnDestroy() {
    _volumeListener.Disconnect();
}

void SoundController::OnSoundVolumeChanged(float volume) {
    if (_source) _source->SetVolume(_originalvolume * volume);
}

void SoundController::Play() {
    if (_source) _source->Play();
}

void SoundController::AttachTo(engine::Transform& target) {
    transform().SetParent(&target, false);
    transform().SetLocalPosition({0, 0, 0});
}

void SoundController::ReturnToPool() {
    transform().SetParent(nullptr);
    if (_source) _source->Stop();
    if (ReturnObject)
        ReturnObject(gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace Skivra

namespace Skivra {

void SoundController::Register() {
    engine::Registry::Register<SoundController>("SoundController");
}

}  // namespace Skivra
