/*
 * Runs a separate routine for each kind of pickup, so every kind keeps its own rhythm. Start
 * chooses the kinds, only mines on a level already passed; each routine then waits, rolls its
 * chance and has Spawn take a pickup from the pool and set it up with random values.
 */
#include "game/spawners/ConsumableSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/elements/PoolManager.h"
#include "game/units/Consumable.h"
#include "game/units/LevelLink.h"

namespace Skivra {

void ConsumableSpawner::Start() {
    _startTime = engine::Time::timeSinceLevelLoad();
    const bool passed = IsCurrentLevelPassed();
    for (const ConsumableData& data : Consumables)
        if (!passed || data.IsMine()) StartRoutine(SpawnRoutined(data));
}

bool ConsumableSpawner::IsSpawnActive() const {
    // Minutes become seconds here: 6 gives 360 s from Start. Zero or less turns ordinary pickups
    // off.
    return ActiveDuration > 0 &&
           engine::Time::timeSinceLevelLoad() - _startTime < ActiveDuration * 60;
}

// The entry is taken by value because the routine lives on after Start's loop and needs its own
// copy.
engine::Routine ConsumableSpawner::SpawnRoutined(ConsumableData data) {
    while (data.IsMine() || IsSpawnActive()) {
        // The window is checked before the wait, not after: with a Frequency of 10, a wait begun
        // at 355 s can still drop a pickup at 365 s.
        co_await engine::Wait::Seconds(data.Frequency);
        if (engine::Random::value() <= data.Chance) Spawn(data);
    }
}

Consumable* ConsumableSpawner::Spawn(const ConsumableData& data) {
    auto* pickup =
        PoolManager::Get<Consumable>(Prefab, PoolManager::Container::Elements, true, false);
    // Nothing is set up when the pool yields no pickup; the caller gets null.
    if (!pickup) return nullptr;
    pickup->Initialize(data.Type, SpawnArea.PickPoint(),
                       engine::Random::Range(data.MinFallSpeed, data.MaxFallSpeed),
                       engine::Random::Range(data.MinValue, data.MaxValue));
    return pickup;
}

void ConsumableSpawner::Register() {
    engine::Registry::Record<ConsumableData>(
        "ConsumableData", [](engine::Fields<ConsumableData>& f) {
            f.Field("Type", &ConsumableData::Type);
            f.Field("Frequency", &ConsumableData::Frequency);
            f.Field("Chance", &ConsumableData::Chance);
            f.Field("MinValue", &ConsumableData::MinValue);
            f.Field("MaxValue", &ConsumableData::MaxValue);
            f.Field("MinFallSpeed", &ConsumableData::MinFallSpeed);
            f.Field("MaxFallSpeed", &ConsumableData::MaxFallSpeed);
        });
    engine::Registry::Register<ConsumableSpawner>(
        "ConsumableSpawner", [](engine::Fields<ConsumableSpawner>& f) {
            f.Field("Prefab", &ConsumableSpawner::Prefab);
            f.Field("Consumables", &ConsumableSpawner::Consumables);
            f.Field("SpawnArea", &ConsumableSpawner::SpawnArea);
            f.Field("ActiveDuration", &ConsumableSpawner::ActiveDuration);
        });
}

}  // namespace Skivra
