#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameRun.h"
#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "game/input/AirplaneController.h"

namespace {

struct LevelRun {
    bool won = false;
    double clock = 0;     // game clock of the run
    double wall = 0;      // from the call to the report
    double playWall = 0;  // the frames alone
    nlohmann::json report;
};

// One run of `skivra --headless --autopilot --scene <scene>` in a fresh data folder, for
// `seconds` of game time.
LevelRun PlayLevel(const std::filesystem::path& dir, const std::string& scene, double seconds) {
    skivra_app::Options options;
    options.Headless = true;
    options.Scene = scene;
    options.Autopilot = true;
    options.Seed = 1;
    options.Seconds = seconds;
    options.DataDir = (dir / "data").string();
    options.ReportFile = (dir / "report.json").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    LevelRun run;
    const auto start = std::chrono::steady_clock::now();
    const skivra_app::RunOutcome outcome =
        skivra_app::RunGame(options, skivra_app::RunMode::Headless);
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.clock = outcome.clockSeconds;
    run.playWall = outcome.wallSeconds;
    std::ifstream in(options.ReportFile);
    run.report = nlohmann::json::parse(in, nullptr, false);
    run.won = outcome.exitCode == 0 && !run.report.is_discarded() &&
              run.report["level"]["outcome"] == "victory";
    return run;
}

// A level as the executable plays it with `--headless --autopilot --scene <scene>`: a fresh
// data folder, the level through the loader, the autopilot at the controls, until the level is
// won and its end panel has come up. The first run of the process, which also reads and
// decodes every asset the level uses, is the executable's own case; the timed runs after it
// find them in the caches. Counters:
// - "x real time": game clock over wall time, from the call to the report (the engine made,
//   the level loaded and woken, the saves written) — the goal is 300 or more;
// - "x real time in play": the same over the frames alone;
// - "first run x real time", "first run longest frame ms": the same for the first run;
// - "<phase> us": that phase's mean time per frame, in the order a frame runs them;
// - "frame us", "p95 frame us", "longest frame ms": the whole frame.
void PlayWithTheAutopilot(benchmark::State& state, const std::string& scene, double seconds) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("skivra-bench-autopilot-" + std::to_string(::getpid()));
    const LevelRun first = PlayLevel(dir, scene, seconds);
    double clock = 0, wall = 0, playWall = 0;
    LevelRun run = first;
    for (auto _ : state) {
        if (!run.won) {
            state.SkipWithError(("the autopilot did not win " + scene).c_str());
            break;
        }
        run = PlayLevel(dir, scene, seconds);
        clock += run.clock;
        wall += run.wall;
        playWall += run.playWall;
    }
    Skivra::AirplaneController::UseAutopilot = false;
    engine::DataDir::SetOverride({});
    std::filesystem::remove_all(dir);
    if (!run.won || wall <= 0 || playWall <= 0) return;

    state.counters["x real time"] = clock / wall;
    state.counters["x real time in play"] = clock / playWall;
    state.counters["first run x real time"] = first.clock / first.wall;
    state.counters["first run longest frame ms"] = first.report["frame_ms"]["max"].get<double>();
    const nlohmann::json& frame = run.report["frame_ms"];
    state.counters["frame us"] = frame["mean"].get<double>() * 1000;
    state.counters["p95 frame us"] = frame["p95"].get<double>() * 1000;
    state.counters["longest frame ms"] = frame["max"].get<double>();
    for (std::size_t i = 0; i < engine::kFramePhaseCount; ++i) {
        const std::string name = engine::FramePhaseName(static_cast<engine::FramePhase>(i));
        state.counters[name + " us"] = frame["phases"][name]["mean"].get<double>() * 1000;
    }
}

// The level is won at 19 s; its end panel has come up by 21 s.
void BM_Level1WithTheAutopilot(benchmark::State& state) {
    PlayWithTheAutopilot(state, "Level 1", 21);
}
BENCHMARK(BM_Level1WithTheAutopilot)->Unit(benchmark::kMillisecond)->Iterations(5);

// A busy level: 27 ground units, tanks and cannons, the winter weather; won at about 190 s.
void BM_Level26WithTheAutopilot(benchmark::State& state) {
    PlayWithTheAutopilot(state, "Level 26", 192);
}
BENCHMARK(BM_Level26WithTheAutopilot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
