#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace Skivra {

// Plays one of its clips, chosen at random, on its object's source when it starts. On a pooled
// sound the controller asks for a new choice at every play, so a burst of shots never repeats
// one sample at one pitch.
class PlayRandomSound : public engine::Component {
public:
    std::vector<engine::AudioClipPtr> Clips;
    // The pitch is 1 plus a uniform offset in [-PitchJitter, PitchJitter] at each choice.
    float PitchJitter = 0;

    void Start() override;
    // Sets its source's clip (and pitch, with jitter) to a new random choice; plays nothing.
    void Choose();

    static void Register();
};

}  // namespace Skivra
