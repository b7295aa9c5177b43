#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace Skivra {

// Plays one of its clips, chosen at random, on its object's source when it starts.
class PlayRandomSound : public engine::Component {
public:
    std::vector<engine::AudioClipPtr> Clips;

    void Start() override;

    static void Register();
};

}  // namespace Skivra
