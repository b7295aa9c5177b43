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
    // How an object goes back to the pool. The pool lives above the sound layer, so it fills
    // this in when its types are registered; until then the object is only deactivated.
    static inline std::function<void(engine::GameObject&)> ReturnObject;

    void Awake() override;
    void OnDestroy() override;

    void Play();
    // Under `target` at local position zero (a falling bomb carries its whistle).
    void AttachTo(engine::Transform& target);
    // To the top level, silent, back to the pool.
    void ReturnToPool();

    static void Register();

    engine::AudioSource* Source() const { return _source.get(); }

private:
    void OnSoundVolumeChanged(float volume);

    engine::Handle<engine::AudioSource> _source;
    float _originalvolume = 1;
    engine::Connection _volumeListener;
};

}  // namespace Skivra
