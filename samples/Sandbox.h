#pragma once

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace samples {

// The sandbox scene ("Sandbox") shows the engine at work without the game: objects that move
// and count, and a spawner that makes and destroys copies of a template on a timer. Its
// counts go into the headless run's report, so a run can be checked from outside.

// Moves along x at Speed between MinX and MaxX, turning round (and flipping) at each end.
class SandboxMover : public engine::Component {
public:
    float Speed = 1;
    float MinX = -5;
    float MaxX = 5;

    long updates = 0;
    int bounces = 0;

    void Update() override;
    void OnApplicationQuit() override;
};

// Every Interval seconds of game time makes a copy of Spark at its own position, which is
// destroyed Lifetime seconds later.
class SandboxSpawner : public engine::Component {
public:
    const engine::Template* Spark = nullptr;
    float Interval = 0.5f;
    float Lifetime = 1;

    int spawned = 0;

    void Start() override;
    void OnApplicationQuit() override;

private:
    engine::Routine SpawnRoutined();
};

// Registers the sandbox components with the registry. Programs that load the sandbox scene
// (the executable, the asset checker) call it beside Skivra::RegisterGameTypes().
void RegisterSandboxTypes();

}  // namespace samples
