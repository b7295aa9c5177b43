#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector.h"

namespace Skivra {

class SceneElement;
class SceneTile;

// Puts units into the level during play: once at start, again when a random start-up delay
// has run out, then every Interval seconds of game time while it is enabled.
class UnitSpawner : public engine::Component {
public:
    std::vector<const engine::Template*> SpawnData;  // one is picked at random per spawn
    float Interval = 5;
    engine::Vector2 LocalSpawnPoint;
    // Upper bound of the random start-up delay that keeps spawners out of step.
    float RandomDelay = 5;

    void Start() override;
    void Update() override;

    // A unit from the pool placed at the spawn point; none when there is nothing to spawn.
    virtual SceneElement* Spawn();
    engine::Vector3 WorldSpawnPoint() const;

    float timer() const { return _timer; }

    static void Register();

protected:
    // A template of SpawnData at random; none (with one error line per spawner) when there
    // is none to pick.
    const engine::Template* PickTemplate();
    // The scene element of a fresh instance; none (and the instance back to the pool) when
    // the template makes none.
    SceneElement* ElementOf(engine::GameObject* instance);

    float _timer = 0;

private:
    bool _reportedEmpty = false;
};

// A spawner of fliers: each unit turns to fly along Direction.
class FlySpawner : public UnitSpawner {
public:
    engine::Vector2 Direction;

    SceneElement* Spawn() override;

    static void Register();
};

// Puts units on the ground path where the spawner stands, at most MaxSpawnedUnits alive at
// once (a unit counts until it dies).
class UnitTileSpawner : public UnitSpawner {
public:
    int MaxSpawnedUnits = 7;

    bool InLimit() const { return _currentSpawnedUnits < MaxSpawnedUnits; }
    int currentSpawnedUnits() const { return _currentSpawnedUnits; }

    SceneElement* Spawn() override;

    static void Register();

private:
    int _currentSpawnedUnits = 0;
    engine::Handle<SceneTile> _tile;
};

}  // namespace Skivra
