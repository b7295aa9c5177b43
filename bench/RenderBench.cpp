#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/BenchScenes.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

// A level-sized scene: 2,000 sprites of four pictures spread over the view at three depths,
// and 500 live particles, drawn at 1280 × 720 by the offscreen (software) renderer. The
// figure to read is frames per second ("fps").
void BM_RenderSpritesAndParticles(benchmark::State& state) {
    Application app;
    auto& render = app.AddSystem<RenderSystem>(std::make_unique<OffscreenDevice>(1280, 720));
    GameObject* cam = app.world().CreateGameObject("Camera");
    cam->transform().SetPosition({0, 0, -14.5f});
    cam->AddComponent<Camera>().fieldOfView = 50;

    std::shared_ptr<const Sprite> pictures[4];
    for (int i = 0; i < 4; ++i) {
        Image image(128, 64, {static_cast<std::uint8_t>(60 * i), 180, 90, 255});
        for (int y = 0; y < 64; ++y)  // a soft, partly transparent edge like real art
            for (int x = 0; x < 8; ++x)
                image.Set(x, y, {20, 20, 20, static_cast<std::uint8_t>(x * 30)});
        pictures[i] = Sprite::FromTexture(std::make_shared<Texture>(std::move(image)), 64);
    }
    const int sprites = static_cast<int>(state.range(0));
    for (int i = 0; i < sprites; ++i) {
        GameObject* go = app.world().CreateGameObject("Sprite");
        const float depth = static_cast<float>((i % 3) * 5);
        go->transform().SetPosition(
            {std::fmod(i * 0.731f, 26.0f) - 13, std::fmod(i * 0.377f, 14.0f) - 7, depth});
        if (state.range(2) > 0 && i % state.range(2) == 0)
            go->transform().SetRotationZ(static_cast<float>(i % 7) * 10 + 5);
        auto& r = go->AddComponent<SpriteRenderer>();
        r.sprite = pictures[i % 4];
        r.sortingOrder = i % 5;
    }
    const int particles = static_cast<int>(state.range(1));
    for (int i = 0; i < particles / 100; ++i)
        bench::ParticleCloud(app.world(), {-8.0f + i * 4, 0, 0}, 100);
    app.Frame(1.0 / 60);  // particles emitted

    for (auto _ : state) {
        app.Frame(1.0 / 60);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The frame rate over the goal for the upright (120 fps) and the all-turned (60 fps)
    // scene: 1 or more meets it.
    const double goal = state.range(2) == 0 ? 120 : state.range(2) == 1 ? 60 : 0;
    if (goal > 0) {
        state.counters["fps_over_goal"] = benchmark::Counter(
            static_cast<double>(state.iterations()) / goal, benchmark::Counter::kIsRate);
    }
    state.counters["drawn"] = render.lastStats().renderersDrawn;
    state.counters["batches"] = render.lastStats().batches;
    bench::PhaseCounters(state, app.stats());
}
BENCHMARK(BM_RenderSpritesAndParticles)
    ->Args({2000, 500, 0})
    ->Args({2000, 500, 10})
    ->Args({2000, 500, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
