#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/BenchScenes.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollower.h"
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

// A level's falling snow: two wrapping weather boxes of snow (820 flakes, as the level
// builder sizes them for a winter level) riding with a camera that flies along at 20 m/s,
// headless (range 0: what a frame's simulation pays) or drawn at 1280 x 720 (1). Read
// "particles_and_visibility us" (the headless cost per frame) and, drawn, "fps".
void BM_WeatherBoxes(benchmark::State& state) {
    Application app;
    const bool drawn = state.range(0) == 1;
    auto& render = drawn ? app.AddSystem<RenderSystem>(std::make_unique<OffscreenDevice>(1280, 720))
                         : app.AddSystem<RenderSystem>();
    GameObject* cam = app.world().CreateGameObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 4, -14.5f});
    cam->AddComponent<Camera>().fieldOfView = 62;
    struct Layer {
        float z, width, height;
        int count;
    };
    for (const Layer& l : {Layer{9, 121, 33, 641}, Layer{2.5f, 96, 26, 176}}) {
        GameObject* go = app.world().CreateGameObject("Snow");
        go->transform().SetPosition({0, 4, l.z});
        go->transform().SetRotationZ(168);
        auto& p = go->AddComponent<ParticleSystem>();
        p.simulationSpace = ParticleSpace::World;
        p.shape = ParticleShape::Box;
        p.shapeBox = {l.width, l.height};
        p.wrapInShape = true;
        p.shapeAngle = 10;
        p.looping = false;
        p.rateOverTime = 0;
        p.maxParticles = l.count;
        p.bursts = {{0, l.count}};
        p.startLifetime = 1e9f;
        p.startSpeed = MinMax(0.5f, 1.4f);
        p.startSize = MinMax(0.09f, 0.22f);
        p.swaySpeed = MinMax(0.15f, 0.6f);
        p.swayFrequency = MinMax(0.25f, 0.7f);
        go->AddComponent<CameraFollower>();
    }
    app.Frame(1.0 / 60);  // the boxes filled
    float x = 0;
    for (auto _ : state) {
        x += 20.0f / 60;
        cam->transform().SetPosition({x, 4, -14.5f});
        app.Frame(1.0 / 60);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["batches"] = render.lastStats().batches;
    bench::PhaseCounters(state, app.stats());
}
BENCHMARK(BM_WeatherBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
