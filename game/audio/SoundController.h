#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"

namespace Skivra {

// The component of a pooled world sound (a shot, a death, a bomb's whistle): it keeps its
// source at the designer's volume times the player's sound volume, plays where it is put,
// rides along with what it is attached to and goes back to the pool when done.
class SoundController : public engine::Component {
public:
    // How many sounds of this template (the objects named like this one) may play at once;
    // 0 for no limit. When one more starts, the one playing longest stops: a bomb's whistle
    // is nearly through its fall by then, and the new one is what the player just did.
    int MaxAtOnce = 0;

    // How an object goes back to the pool. The pool lives above the sound layer, so it fills
    // this in when its types are registered; until then the object is only deactivated.
    static inline std::function<void(engine::GameObject&)> ReturnObject;

    void Awake() override;
    void OnDestroy() override;

    // Plays its source; with a PlayRandomSound beside it, a new random clip and pitch first.
    void Play();
    // Under `target` at local position zero (a falling bomb carries its whistle).
    void AttachTo(engine::Transform& target);
    // To the top level, silent, back to the pool.
    void ReturnToPool();

    static void Register();

    engine::AudioSource* Source() const { return _source.get(); }

private:
    void OnSoundVolumeChanged(float volume);
    // Stops the longest-playing sounds of its kind until one more fits under MaxAtOnce.
    void MakeRoom();

    engine::Handle<engine::AudioSource> _source;
    float _originalvolume = 1;
    float _startedAt = 0;  // real time of the latest Play
    engine::Connection _volumeListener;
};

}  // namespace Skivra
