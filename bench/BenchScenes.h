#pragma once

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace bench {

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

}  // namespace bench
