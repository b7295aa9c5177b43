#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "bench/BenchScenes.h"
#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/EngineSystems.h"
#include "game/GameTypes.h"
#include "game/data/SaveData.h"
#include "game/elements/PoolManager.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/plane/BombLash.h"

namespace {

using namespace engine;

// The level skeleton with a row of sturdy buildings and bunkers under where the plane circles,
// so every shot, rocket and bomb meets something.
std::string RangeLevel() {
    Json objects = Json::array();
    objects.push_back(bench::SurviveSkeleton(10, {20, 7, 0}));
    for (int i = 0; i < 12; ++i) {
        const bool building = i % 2 == 0;
        objects.push_back(
            {{"name", "Target " + std::to_string(i)},
             {"tag", building ? "Building" : "Unit"},
             {"layer", building ? "Building" : "Enemy"},
             {"position", {10 + i * 2.0, 0.6, 0}},
             {"components",
              {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
               {{"type", "BoxCollider2D"}, {"size", {1.2, 1.2}}},
               {{"type", "SceneElement"},
                {"MaxHealth", 1e9},
                {"Type", building ? "Building" : "Tank"},
                {"HealthBarPrefab", building ? "Elements/DamageSmoke" : "Elements/HealthBar"}}}}});
    }
    return Json{{"objects", objects}}.dump();
}

Resources::Reader ServeLevel(std::string level) {
    return Resources::SetReader([level = std::move(level)](const std::string& path) {
        if (path == "scenes/Bench Range.json") return std::optional<std::string>(level);
        std::ifstream in(Resources::assetDir() + "/" + path, std::ios::binary);
        if (!in) return std::optional<std::string>();
        std::ostringstream text;
        text << in.rdbuf();
        return std::optional<std::string>(text.str());
    });
}

// CPU seconds the calling thread has used: the frame's own work, without the time it waits
// (a headless frame waits for the progress file's writes to reach the disk).
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int ObjectsInWorld() {
    int n = 0;
    World::Current()->ForEachObject([&](const GameObject&) { ++n; });
    return n;
}

// Plane11 circling over the targets for 60 s of game time with its guns and rockets firing
// all the time and a bomb of the next kind at the end of every cooldown: the frame's cost
// with every pooled shot, sound, blast and napalm patch, and how many objects the pool had to
// make after the first seconds. Every counted bomb saves the progress, and a headless frame
// waits for that write to reach the disk: "frame ms max" is such a frame, "cpu ms a frame"
// the work without the waits.
void BM_PlaneFiringAndBombingForAMinute(benchmark::State& state) {
    Skivra::RegisterGameTypes();
    DataDir::SetOverride(std::filesystem::temp_directory_path() / "skivra-bench-weapons");
    Resources::Reader previous = ServeLevel(RangeLevel());
    double p50 = 0, p95 = 0, mean = 0, longest = 0, cpu = 0;
    int early = 0, late = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Skivra::SaveData& save = Skivra::SaveData::Instance();
            save = Skivra::SaveData();
            save.Initialize();
            save.AddPlaneToCollection(Skivra::PlaneType::Plane11);
            save.SelectPlane(Skivra::PlaneType::Plane11);
            for (auto kind : {Skivra::BombType::Bomb1, Skivra::BombType::Bomb2,
                              Skivra::BombType::Bomb3, Skivra::BombType::BombPremium})
                save.BombsAmount[kind] = 1000;
            Application app;
            AddEngineSystems(app, {});
            app.scenes().LoadSceneNow("Bench Range");
            app.Frame();
            Skivra::Airplane* plane = Skivra::GameMaster::Plane();
            plane->IsImmortal = true;
            plane->Fire(Skivra::ShootMode::Gun);
            plane->Fire(Skivra::ShootMode::Rocket);
            const Skivra::BombType kinds[] = {Skivra::BombType::BombBase, Skivra::BombType::Bomb1,
                                              Skivra::BombType::Bomb2, Skivra::BombType::Bomb3,
                                              Skivra::BombType::BombPremium};
            int next = 0;
            const long before = app.stats().frames;
            state.ResumeTiming();
            const double cpuStart = ThreadSeconds();
            for (int f = 0; f < 60 * 60; ++f) {
                const float t = static_cast<float>(f) / 60;
                // A wide circle around (20, 6): the nose leads the point by a quarter turn.
                plane->LookAt({20 + 7 * std::cos(t * 0.9f), 6 + 3.5f * std::sin(t * 0.9f)});
                if (plane->BombLash->BombReady()) {
                    plane->DropBomb(kinds[next]);
                    next = (next + 1) % 5;
                }
                app.Frame();
                if (f == 10 * 60) early = ObjectsInWorld();
            }
            cpu = (ThreadSeconds() - cpuStart) * 1000 / (60 * 60);
            state.PauseTiming();
            late = ObjectsInWorld();
            std::vector<float> frames(app.stats().samplesMs.begin() + before,
                                      app.stats().samplesMs.end());
            std::sort(frames.begin(), frames.end());
            p50 = frames[frames.size() / 2];
            p95 = frames[frames.size() * 95 / 100];
            double sum = 0;
            for (float ms : frames) sum += ms;
            mean = sum / static_cast<double>(frames.size());
            longest = frames.back();
        }
        state.ResumeTiming();
    }
    Resources::SetReader(std::move(previous));
    state.counters["cpu ms a frame"] = cpu;
    state.counters["frame ms mean"] = mean;
    state.counters["frame ms p50"] = p50;
    state.counters["frame ms p95"] = p95;
    state.counters["frame ms max"] = longest;
    state.counters["objects at 10 s"] = early;
    state.counters["objects at 60 s"] = late;
}
BENCHMARK(BM_PlaneFiringAndBombingForAMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
