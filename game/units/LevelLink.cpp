#include "game/units/LevelLink.h"

#include "engine/core/World.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/Constants.h"

namespace Skivra {

// Until the game master is merged: the plane is the element tagged "PlayerPlane".
PlayableElement* PlayerPlane() {
    engine::GameObject* go = engine::FindWithTag(Constants::PlayerTag);
    return go ? go->GetComponent<PlayableElement>() : nullptr;
}

float LevelAlignOnPlayerInterval() {
    return 1;
}

bool IsCurrentLevelPassed() {
    return false;
}

}  // namespace Skivra
