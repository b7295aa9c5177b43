#include "game/units/LevelLink.h"

#include "engine/core/World.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/Constants.h"
#include "game/level/GameMaster.h"
#include "game/level/ProjectUtils.h"
#include "game/plane/Airplane.h"

namespace Skivra {

PlayableElement* PlayerPlane() {
    if (GameMaster::Instance()) return GameMaster::Plane();
    // A scene without a game master (a test or showcase scene): the element tagged as the
    // player's plane.
    engine::GameObject* go = engine::FindWithTag(Constants::PlayerTag);
    return go ? go->GetComponent<PlayableElement>() : nullptr;
}

float LevelAlignOnPlayerInterval() {
    const GameMaster* master = GameMaster::Instance();
    return master ? master->AlignOnPlayerInterval : 1.0f;
}

bool IsCurrentLevelPassed() {
    return ProjectUtils::IsCurrentLevelPassed();
}

}  // namespace Skivra
