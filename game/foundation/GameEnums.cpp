/*
 * Passes each shared enumeration to the engine's registry, one call per type.
 */
#include "game/foundation/GameEnums.h"

#include "game/foundation/RegisterEnum.h"

namespace Skivra {

void RegisterGameEnums() {
    using BrimoLib::Extensions::RegisterEnum;
    // The string is the type's registered name and is written by hand; the value names are
    // expanded from the EnumNames table at compile time, so a new table row needs no change here.
    RegisterEnum<PlaneType>("PlaneType");
    RegisterEnum<PlaneProperty>("PlaneProperty");
    RegisterEnum<BombType>("BombType");
    RegisterEnum<ConsumableType>("ConsumableType");
    RegisterEnum<DifficultyLevel>("DifficultyLevel");
    RegisterEnum<EndgameMode>("EndgameMode");
    RegisterEnum<SceneElementType>("SceneElementType");
    RegisterEnum<ShootMode>("ShootMode");
    RegisterEnum<GarbageType>("GarbageType");
    RegisterEnum<Era>("Era");
    RegisterEnum<LevelMode>("LevelMode");
    RegisterEnum<TerrainType>("TerrainType");
}

}  // namespace Skivra
