/*
 * Times InputDispatcher::Poll against the process-wide input state, with a chosen number of keys
 * pressed beforehand.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "game/input/InputDispatcher.h"

namespace {

using BrimoLib::InputTools::InputDispatcher;

// One frame's poll of every key code with `held` keyboard keys held down.
void BM_InputDispatcherPoll(benchmark::State& state) {
    engine::Input::Reset();
    engine::Application app;
    auto& dispatcher = app.world().CreateGameObject("Input")->AddComponent<InputDispatcher>();
    engine::InputState& input = engine::Input::state();
    int held = 0;
    for (const engine::KeyCode code : engine::AllKeyCodes()) {
        // Checked before a key is applied, so an argument of 0 presses none; None is skipped
        // without being counted.
        if (held == state.range(0)) break;
        if (code == engine::KeyCode::None) continue;
        input.Apply(engine::DeviceEvent::KeyChange(code, true));
        ++held;
    }
    input.BeginFrame();
    for (auto _ : state) {
        dispatcher.Poll();
        benchmark::DoNotOptimize(dispatcher.Events()->Count());
    }
    state.counters["events"] = static_cast<double>(dispatcher.Events()->Count());
    // The input state outlives this function, so keys still held would carry over into later
    // benchmarks.
    engine::Input::Reset();
}
BENCHMARK(BM_InputDispatcherPoll)->Arg(0)->Arg(10)->Arg(100);

}  // namespace
