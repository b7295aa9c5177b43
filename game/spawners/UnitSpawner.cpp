/*
 * Decides when units appear and places them. Update counts down the start-up delay, then the
 * interval, and calls the virtual Spawn, so a subclass changes what a spawn does but not when it
 * happens. The base Spawn picks a template, takes an instance from the pool, checks it for a scene
 * element and initialises it at the spawn point. The flier variant adds a direction afterwards,
 * while the tile variant leaves placement to the scene tile and counts its living units.
 */
#include "game/spawners/UnitSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/elements/PoolManager.h"
#include "game/elements/SceneElement.h"
#include "game/units/FlyAspect.h"
#include "game/units/SceneTile.h"

namespace Skivra {

void UnitSpawner::Start() {
    // The upper bound is overwritten by the drawn delay, which Update then counts down: a 5 may
    // turn into 3.2, and the next spawn comes about 3.2 seconds after the first.
    RandomDelay = engine::Random::Range(0.0f, RandomDelay);
    Spawn();
}

void UnitSpawner::Update() {
    const float dt = engine::Time::deltaTime();
    if (RandomDelay > 0) {
        RandomDelay -= dt;
        return;
    }
    _timer -= dt;
    if (_timer > 0) return;
    // Set afresh rather than added to, so overshoot is dropped: from -0.02 with an Interval of 5
    // the next wait is 5 seconds, not 4.98. It also happens before Spawn, so a spawn that yields
    // nothing is tried again only after a full interval.
    _timer = Interval;
    Spawn();
}

engine::Vector3 UnitSpawner::WorldSpawnPoint() const {
    return transform().TransformPoint({LocalSpawnPoint.x, LocalSpawnPoint.y, 0});
}

const engine::Template* UnitSpawner::PickTemplate() {
    // The integer Range has to leave out its upper bound here: with 3 templates the valid indexes
    // are 0, 1 and 2.
    const engine::Template* picked = SpawnData.empty()
                                         ? nullptr
                                         : SpawnData[static_cast<std::size_t>(engine::Random::Range(
                                               0, static_cast<int>(SpawnData.size())))];
    if (!picked && !_reportedEmpty) {
        _reportedEmpty = true;
        engine::Log::Error(typeName() + " " + name() +
                           (SpawnData.empty() ? " has no unit templates to spawn"
                                              : " picked an empty unit template"));
    }
    return picked;
}

SceneElement* UnitSpawner::ElementOf(engine::GameObject* instance) {
    if (!instance) return nullptr;
    if (auto* element = instance->GetComponent<SceneElement>()) return element;
    engine::Log::Error(typeName() + " " + name() + ": " + instance->name() +
                       " is not a scene element and is not spawned");
    PoolManager::Add(*instance);
    return nullptr;
}

SceneElement* UnitSpawner::Spawn() {
    const engine::Template* picked = PickTemplate();
    if (!picked) return nullptr;
    SceneElement* unit =
        ElementOf(PoolManager::Get(picked, PoolManager::Container::Elements, true, false));
    if (unit) unit->Initialize(WorldSpawnPoint());
    return unit;
}

SceneElement* FlySpawner::Spawn() {
    SceneElement* unit = UnitSpawner::Spawn();
    if (unit)
        if (auto* fly = unit->GetComponent<FlyAspect>()) fly->SetDirection(Direction);
    return unit;
}

SceneElement* UnitTileSpawner::Spawn() {
    if (_currentSpawnedUnits >= MaxSpawnedUnits) return nullptr;
    // Looked up again on each spawn for as long as the handle is empty, so a missing tile only
    // skips that tick.
    if (!_tile) _tile = engine::FindObjectOfType<SceneTile>();
    SceneTile* tile = _tile.get();
    if (!tile) return nullptr;
    const engine::Template* picked = PickTemplate();
    if (!picked) return nullptr;
    SceneElement* unit =
        tile->SpawnUnit(picked, tile->Spline, tile->ToSplinePosition(WorldSpawnPoint()));
    if (!unit) return nullptr;
    ++_currentSpawnedUnits;
    // The unit may be killed after its spawner is gone, so the callback holds a handle and checks
    // it instead of capturing this. Being called once, it gives back exactly the one place taken
    // above.
    unit->OnKillSignal.AddOnce([self = engine::Handle<UnitTileSpawner>(this)](PlayableElement&) {
        if (UnitTileSpawner* spawner = self.get()) --spawner->_currentSpawnedUnits;
    });
    return unit;
}

void UnitSpawner::Register() {
    engine::Registry::Register<UnitSpawner>("UnitSpawner", [](engine::Fields<UnitSpawner>& f) {
        f.Field("SpawnData", &UnitSpawner::SpawnData);
        f.Field("Interval", &UnitSpawner::Interval);
        f.Field("LocalSpawnPoint", &UnitSpawner::LocalSpawnPoint);
        f.Field("RandomDelay", &UnitSpawner::RandomDelay);
    });
}

void FlySpawner::Register() {
    engine::Registry::Register<FlySpawner>("FlySpawner", [](engine::Fields<FlySpawner>& f) {
        f.Inherit<UnitSpawner>();
        f.Field("Direction", &FlySpawner::Direction);
    });
}

void UnitTileSpawner::Register() {
    engine::Registry::Register<UnitTileSpawner>(
        "UnitTileSpawner", [](engine::Fields<UnitTileSpawner>& f) {
            f.Inherit<UnitSpawner>();
            f.Field("MaxSpawnedUnits", &UnitTileSpawner::MaxSpawnedUnits);
        });
}

}  // namespace Skivra
