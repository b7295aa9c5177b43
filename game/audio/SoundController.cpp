/*
 * Runs a sound object through its life: Awake ties the source's volume to the player's setting,
 * Play may pick a new clip and stop older sounds of the same name before starting, and
 * ReturnToPool detaches and silences the object. Volume changes arrive through a signal that
 * OnDestroy disconnects.
 */
#include "game/audio/SoundController.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/audio/PlayRandomSound.h"
#include "game/data/UserSettings.h"

namespace Skivra {

void SoundController::Awake() {
    _source = GetComponent<engine::AudioSource>();
    if (!_source) return;
    // Taken before the first scaling, so later changes multiply the designed volume and do not
    // compound.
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
    if (!_source) return;
    if (auto* random = GetComponent<PlayRandomSound>()) random->Choose();
    if (MaxAtOnce > 0) MakeRoom();
    // Stamped at every Play, as MakeRoom sorts by it to find the oldest sound.
    _startedAt = engine::Time::realtimeSinceStartup();
    _source->Play();
}

void SoundController::MakeRoom() {
    std::vector<SoundController*> playing;
    for (SoundController* other : engine::FindObjectsOfType<SoundController>()) {
        // This controller is left out because its own source is about to be restarted and takes no
        // extra place.
        if (other == this || !other->_source || !other->_source->isPlaying()) continue;
        if (other->gameObject().name() == gameObject().name()) playing.push_back(other);
    }
    if (static_cast<int>(playing.size()) < MaxAtOnce) return;
    std::sort(playing.begin(), playing.end(),
              [](const SoundController* a, const SoundController* b) {
                  return a->_startedAt < b->_startedAt;
              });
    // One place is kept for the new sound: with MaxAtOnce 2 and three playing, yield is 3 - 1 = 2,
    // so one goes on and the new one makes two.
    const std::size_t yield = playing.size() - static_cast<std::size_t>(MaxAtOnce - 1);
    for (std::size_t i = 0; i < yield; ++i) playing[i]->_source->Stop();
}

void SoundController::AttachTo(engine::Transform& target) {
    transform().SetParent(&target, false);
    transform().SetLocalPosition({0, 0, 0});
}

void SoundController::ReturnToPool() {
    // Detached first, so the object no longer depends on the life of what carried it.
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
    engine::Registry::Register<SoundController>(
        "SoundController", [](engine::Fields<SoundController>& f) {
            f.Field("MaxAtOnce", &SoundController::MaxAtOnce);
        });
}

}  // namespace Skivra
