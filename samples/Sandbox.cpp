/*
 * Drives a scene of movers that swing between two x limits and a spawner that copies a template on
 * a timer. Both count as they run and write their counts into one shared report section only when
 * the application quits. The registration at the end ties the names used in scene files to the
 * public fields, so it has to run before such a scene loads.
 */
#include "samples/Sandbox.h"

#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace samples {

using namespace engine;

namespace {

// The sandbox section of the report, made on first use.
Json* SandboxReport() {
    Application* app = Application::Current();
    if (!app) return nullptr;
    Json& extras = app->reportExtras();
    if (!extras.contains("sandbox")) extras["sandbox"] = Json::object();
    return &extras["sandbox"];
}

}  // namespace

void SandboxMover::Update() {
    ++updates;
    Vector3 p = transform().position();
    p.x += Speed * Time::deltaTime();
    // The sign of Speed is tested too, so a mover outside a limit but already heading back is not
    // turned again. The overshoot is reflected: with MaxX 2, a step to 2.1 ends at 1.9.
    if ((p.x > MaxX && Speed > 0) || (p.x < MinX && Speed < 0)) {
        p.x = p.x > MaxX ? 2 * MaxX - p.x : 2 * MinX - p.x;
        Speed = -Speed;
        ++bounces;
        Vector3 s = transform().localScale();
        s.x = -s.x;
        transform().SetLocalScale(s);
    }
    transform().SetPosition(p);
}

void SandboxMover::OnApplicationQuit() {
    if (Json* report = SandboxReport()) {
        Json& movers = (*report)["movers"];
        movers.push_back({{"name", name()},
                          {"updates", updates},
                          {"bounces", bounces},
                          {"x", transform().position().x}});
    }
}

void SandboxSpawner::Start() {
    if (Spark) StartRoutine("Spawn", SpawnRoutined());
}

Routine SandboxSpawner::SpawnRoutined() {
    WaitForSeconds interval{Interval};
    while (true) {
        // The wait comes before the copy, so the first spark appears one Interval after the start,
        // not at once.
        co_await interval;
        GameObject* spark = Instantiate(*Spark, transform().position());
        ++spawned;
        Destroy(spark, Lifetime);
    }
}

void SandboxSpawner::OnApplicationQuit() {
    if (Json* report = SandboxReport()) {
        (*report)["spawned"] = spawned;
        (*report)["sparks_alive"] = FindGameObjectsWithTag("Spark").size();
    }
}

void RegisterSandboxTypes() {
    Registry::Register<SandboxMover>("SandboxMover", [](Fields<SandboxMover>& f) {
        f.Field("Speed", &SandboxMover::Speed);
        f.Field("MinX", &SandboxMover::MinX);
        f.Field("MaxX", &SandboxMover::MaxX);
    });
    Registry::Register<SandboxSpawner>("SandboxSpawner", [](Fields<SandboxSpawner>& f) {
        f.Field("Spark", &SandboxSpawner::Spark);
        f.Field("Interval", &SandboxSpawner::Interval);
        f.Field("Lifetime", &SandboxSpawner::Lifetime);
    });
}

}  // namespace samples
