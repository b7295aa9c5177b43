#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"

namespace Skivra {

// Keeps a designer-made (not pooled) source at its designed volume times the player's sound
// volume, from its start and at every change of the setting.
class SoundVolumeAdapter : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Register();

private:
    void OnSoundVolumeChanged(float volume);

    engine::Handle<engine::AudioSource> _source;
    float _initialVolume = 1;
    engine::Connection _volumeListener;
};

}  // namespace Skivra
