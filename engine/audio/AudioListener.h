#pragma once

#include "engine/core/Object.h"  // brings in Component.h in the order it needs

namespace engine {

class AudioSystem;

// The ears of the scene, usually on the camera. Positional sources are heard from the
// enabled listener that was enabled last: nearer is louder, and a source to the listener's
// right is heard more on the right.
class AudioListener : public Component {
public:
    ~AudioListener() override;

    // Master volume of everything heard, 0..1 (kept by the audio system).
    static float volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;

    static void Register();

private:
    friend class AudioSystem;
    AudioSystem* _system = nullptr;
};

}  // namespace engine
