#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace bench {

// The shared level skeleton as a scene's first entry, its game master set to survive
// `duration` seconds with the plane starting at `start`.
inline nlohmann::ordered_json SurviveSkeleton(float duration, engine::Vector3 start) {
    return {{"template", "Level/Skeleton"},
            {"name", "Level"},
            {"override",
             {{"GameMaster:GameMaster",
               {{"EndgamCondition", "Survive"},
                {"LevelDuration", duration},
                {"PlaneInitialPosition", {start.x, start.y, start.z}}}}}}};
}

// A burst of `count` long-lived particles drifting out all round `at`: a smoke cloud that
// stays for the whole benchmark.
inline engine::ParticleSystem& ParticleCloud(engine::World& world, engine::Vector3 at, int count,
                                             engine::SpritePtr sprite = nullptr,
                                             engine::BlendMode blend = engine::BlendMode::Alpha) {
    engine::GameObject* go = world.CreateGameObject("Smoke");
    go->transform().SetPosition(at);
    auto& p = go->AddComponent<engine::ParticleSystem>();
    p.rateOverTime = 0;
    p.bursts = {{0, count}};
    p.startLifetime = 1000;
    p.startSpeed = engine::MinMax(0.1f, 1.0f);
    p.startSize = engine::MinMax(0.3f, 0.8f);
    p.simulationSpace = engine::ParticleSpace::World;
    p.shapeAngle = 360;
    p.sprite = std::move(sprite);
    p.blend = blend;
    return p;
}

// The frames' time by phase, p50 and p95 in milliseconds (phases that took no time left out).
inline void PhaseCounters(benchmark::State& state, const engine::FrameStats& stats) {
    for (std::size_t i = 0; i < engine::kFramePhaseCount; ++i) {
        const auto phase = static_cast<engine::FramePhase>(i);
        const engine::TimeSeries& times = stats.phase(phase);
        if (times.maxMs < 0.001) continue;
        const std::string name = engine::FramePhaseName(phase);
        state.counters[name + "_p50_ms"] = times.PercentileMs(50);
        state.counters[name + "_p95_ms"] = times.PercentileMs(95);
    }
}

}  // namespace bench
