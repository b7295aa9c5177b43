/*
 * Measures the per-frame cost of advancing running tweens, first plain floats, then objects on a
 * spline. Setup stays outside the timed loop, which calls Update with a fixed 1/60 s step.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/math/Spline.h"
#include "engine/tween/PathProperty.h"
#include "engine/tween/TweenEngine.h"

namespace {

// One frame of the tween engine with n float tweens running.
void BM_TweenEngineFloatTweens(benchmark::State& state) {
    engine::TweenEngine tweens;
    float sink = 0;
    // The 1e9 s duration keeps the tween count constant: at 1/60 s a frame, finishing would take
    // about 6e10 updates.
    for (int i = 0; i < state.range(0); ++i)
        tweens.Float(
            1e9f, 0, 1, [&sink](float v) { sink += v; }, engine::EaseType::CubicOut);
    for (auto _ : state) {
        tweens.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenEngineFloatTweens)->Arg(100)->Arg(1000);

// One frame with n objects walking curved paths of ten points (wandering props, wreck hops).
void BM_TweenEnginePathTweens(benchmark::State& state) {
    engine::TweenEngine tweens;
    engine::Application app;
    std::vector<engine::Vector3> points;
    // A zigzag: x grows by 3 while y cycles through 0, 2 and 4, so point 4 is (12, 2, 0).
    for (int i = 0; i < 10; ++i) points.emplace_back(i * 3.0f, (i % 3) * 2.0f, 0);
    const engine::Spline path(engine::Spline::WithRepeatedEnds(points));
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = app.world().CreateGameObject("Bird");
        tweens.Start(
            engine::MakePathTween(go->transform(), path, 1e9f, engine::EaseType::SineInOut));
    }
    for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The app is declared after the engine and so destroyed first; the tweens must end while their
    // transforms still exist.
    tweens.KillAll();
}
BENCHMARK(BM_TweenEnginePathTweens)->Arg(100);

}  // namespace
