#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "game/foundation/Area.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

class Consumable;

// One kind of pickup a spawner drops: every Frequency seconds, with probability Chance.
struct ConsumableData {
    ConsumableType Type = ConsumableType::Bomb1;
    float Frequency = 10;  // seconds
    float Chance = 1;      // 0 … 1
    float MinValue = 1;
    float MaxValue = 1;
    float MinFallSpeed = 0.5f;
    float MaxFallSpeed = 1;

    bool IsMine() const { return Type == ConsumableType::Mine; }
};

// Drops pickups over time at random points of an area. Ordinary pickups come for the first
// ActiveDuration minutes of a level that has not been won yet; mines come always.
class ConsumableSpawner : public engine::Component {
public:
    const engine::Template* Prefab = nullptr;
    std::vector<ConsumableData> Consumables;
    Area SpawnArea;
    float ActiveDuration = 6;  // minutes

    void Start() override;

    bool IsSpawnActive() const;
    Consumable* Spawn(const ConsumableData& data);

    static void Register();

private:
    engine::Routine SpawnRoutined(ConsumableData data);

    float _startTime = 0;
};

}  // namespace Skivra
