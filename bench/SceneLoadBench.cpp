#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/EngineSystems.h"
#include "engine/host/EngineTypes.h"

namespace {

using namespace engine;

// A big level: `blocks` buildings, each a static body with a collider and a sprite and two
// child parts with sprites (three objects a block).
std::string BigLevel(int blocks) {
    Json objects = Json::array();
    for (int i = 0; i < blocks; ++i) {
        Json sprite = {{"type", "SpriteRenderer"}, {"sprite", "Backgrounds/Autumn/Sun"}};
        objects.push_back(
            {{"name", "Block " + std::to_string(i)},
             {"position", {i * 0.5, 0, 0}},
             {"components",
              {{{"type", "Rigidbody2D"}, {"bodyType", "Static"}},
               {{"type", "BoxCollider2D"}, {"size", {1, 1}}},
               sprite}},
             {"children",
              {{{"name", "Roof"}, {"position", {0, 1, 0}}, {"components", {sprite}}},
               {{"name", "Wall"}, {"position", {0, -1, 0}}, {"components", {sprite}}}}}});
    }
    return Json{{"objects", objects}}.dump();
}

// Serves the bench level from memory and every other asset from the asset folder.
Resources::Reader ServeLevel(std::string level) {
    return Resources::SetReader([level = std::move(level)](const std::string& path) {
        if (path == "scenes/Bench Level.json") return std::optional<std::string>(level);
        std::ifstream in(Resources::assetDir() + "/" + path, std::ios::binary);
        if (!in) return std::optional<std::string>();
        std::ostringstream text;
        text << in.rdbuf();
        return std::optional<std::string>(text.str());
    });
}

// An asynchronous additive load of a level of 1,000 buildings (3,000 objects, 1,000 bodies),
// frame by frame as a windowed loader sees it. "longest frame" is the worst frame of the load
// (the one that puts the scene in place and wakes every object).
void BM_AsyncLoadBigLevel(benchmark::State& state) {
    RegisterEngineTypes();
    Resources::Reader previous = ServeLevel(BigLevel(static_cast<int>(state.range(0))));
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Application app;
            AddEngineSystems(app, {});
            // As in a window: the frames go on while the worker reads the file.
            app.scenes().SetWaitForReads(false);
            app.Frame();
            state.ResumeTiming();
            auto op = app.scenes().LoadSceneAsync("Bench Level", LoadSceneMode::Additive);
            const long before = app.stats().frames;
            while (!op->isDone()) app.Frame();
            double worst = 0;
            const auto& samples = app.stats().samplesMs;
            for (std::size_t i = static_cast<std::size_t>(before); i < samples.size(); ++i)
                worst = std::max(worst, static_cast<double>(samples[i]));
            longest = std::max(longest, worst);
            if (op->failed()) state.SkipWithError("the level did not load");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["longest frame ms"] = longest;
    Resources::SetReader(std::move(previous));
    Resources::Clear();
}
BENCHMARK(BM_AsyncLoadBigLevel)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same level loaded at once, for comparison: one frame would take all of this.
void BM_LoadBigLevelAtOnce(benchmark::State& state) {
    RegisterEngineTypes();
    Resources::Reader previous = ServeLevel(BigLevel(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Application app;
            AddEngineSystems(app, {});
            app.Frame();
            state.ResumeTiming();
            if (!app.scenes().LoadSceneNow("Bench Level", LoadSceneMode::Additive))
                state.SkipWithError("the level did not load");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    Resources::SetReader(std::move(previous));
    Resources::Clear();
}
BENCHMARK(BM_LoadBigLevelAtOnce)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
