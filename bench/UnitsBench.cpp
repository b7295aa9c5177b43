#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchScenes.h"
#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/EngineSystems.h"
#include "game/GameTypes.h"
#include "game/elements/PoolManager.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/units/Unit.h"
#include "game/weapons/Projectile.h"

// The busiest scene the game should carry: a level of 300 live units of every kind of era 1
// (walkers on the ground path, cannons, fliers, balloons, two barracks), their spawners (tile
// spawners, fly spawners, a pickup spawner) and 200 enemy shots kept in flight, with the
// player's plane over the middle of it (the argument: shots kept in flight, 200 or none). One
// benchmark iteration is one headless frame
// (1/60 s); the counters split its simulation cost by phase of the frame, in milliseconds.

namespace {

using namespace engine;

using Clock = std::chrono::steady_clock;

// Two of these, one before the engine's systems and one after, stamp the frame's phases: the
// time between consecutive stamps goes to the phase that ended at the later one.
class PhaseStamps {
public:
    std::map<std::string, double> totalMs;
    void Mark(const char* phase) {
        const Clock::time_point now = Clock::now();
        totalMs[phase] += std::chrono::duration<double, std::milli>(now - _last).count();
        _last = now;
    }
    void Begin() { _last = Clock::now(); }

private:
    Clock::time_point _last;
};

class FirstStamp : public EngineSystem {
public:
    explicit FirstStamp(PhaseStamps& s) : _s(s) {}
    void PollInput() override { _s.Begin(); }
    void FixedStep(float) override { _s.Mark("start, fixed update, fixed routines"); }
    void AfterFixedStep() override { _s.Mark("physics step"); }
    void AfterUpdate() override { _s.Mark("update, routines, timers"); }
    void AfterLateUpdate() override { _s.Mark("late update"); }

private:
    PhaseStamps& _s;
};

class LastStamp : public EngineSystem {
public:
    explicit LastStamp(PhaseStamps& s) : _s(s) {}
    void PollInput() override { _s.Mark("input"); }
    void AfterFixedStep() override { _s.Mark("contacts"); }
    void AfterUpdate() override { _s.Mark("tweens"); }
    void AfterLateUpdate() override { _s.Mark("visibility"); }
    void EndFrame() override { _s.Mark("render (null), destroys"); }

private:
    PhaseStamps& _s;
};

// Keeps `Count` enemy shots of a template in flight, launched level across the scene.
class ShotFeeder : public Component {
public:
    const Template* Shot = nullptr;
    int Count = 200;
    void Update() override {
        std::erase_if(_shots, [](const Handle<Skivra::Projectile>& p) {
            return !p || !p->gameObject().activeInHierarchy();
        });
        while (static_cast<int>(_shots.size()) < Count) {
            auto* p = Skivra::PoolManager::Get<Skivra::Projectile>(
                Shot, Skivra::PoolManager::Container::Projectiles, false, false);
            if (!p) return;
            const float x = Random::Range(-10.0f, 110.0f), y = Random::Range(2.0f, 12.0f);
            p->Initialize({x, y, 0}, {Random::value() < 0.5f ? -1.0f : 1.0f, 0}, 3, 1);
            _shots.emplace_back(p);
        }
    }
    int live() const { return static_cast<int>(_shots.size()); }

private:
    std::vector<Handle<Skivra::Projectile>> _shots;
};

Json At(const std::string& templ, float x, float y) {
    return {{"template", templ}, {"position", {x, y, 0}}};
}

std::string BusyLevel() {
    Json objects = Json::array();
    objects.push_back(bench::SurviveSkeleton(30, {50, 9, 0}));
    objects.push_back({{"name", "Ground path"},
                       {"components",
                        {{{"type", "SceneTile"},
                          {"UseStaightLines", true},
                          {"PathPoints", {"#/Ground path/A", "#/Ground path/B"}}}}},
                       {"children",
                        {{{"name", "A"}, {"position", {-40, 0, 0}}},
                         {{"name", "B"}, {"position", {240, 0, 0}}}}}});
    // 290 placed units over 120 m; the tile spawners and barracks add up to the rest.
    const struct {
        const char* kind;
        int count;
        float y0, y1;
    } mix[] = {{"Soldier", 110, 0, 0}, {"Gunner", 60, 0, 0}, {"Tank", 40, 0, 0},
               {"Cannon", 30, 0, 0},   {"Plane", 30, 6, 12}, {"Balloon", 20, 5, 10}};
    Random::InitState(4);
    for (const auto& m : mix)
        for (int i = 0; i < m.count; ++i)
            objects.push_back(At(std::string("Units/E1/") + m.kind, Random::Range(-10.0f, 110.0f),
                                 Random::Range(m.y0, m.y1)));
    for (float x : {20.0f, 60.0f, 95.0f})
        objects.push_back({{"name", "Tile spawner"},
                           {"position", {x, 0, 0}},
                           {"components",
                            {{{"type", "UnitTileSpawner"},
                              {"SpawnData", {"Units/E1/Soldier", "Units/E1/Gunner"}},
                              {"Interval", 4},
                              {"MaxSpawnedUnits", 3}}}}});
    for (float x : {-8.0f, 108.0f})
        objects.push_back({{"name", "Fly spawner"},
                           {"position", {x, 10, 0}},
                           {"components",
                            {{{"type", "FlySpawner"},
                              {"SpawnData", {"Units/E1/Plane"}},
                              {"Interval", 6},
                              {"Direction", {x < 0 ? 1 : -1, 0}}}}}});
    objects.push_back(At("Buildings/E1/Barracks", 40, 0));
    objects.push_back(At("Buildings/E1/Barracks", 75, 0));
    objects.push_back({{"name", "Pickups"},
                       {"components",
                        {{{"type", "ConsumableSpawner"},
                          {"Prefab", "Pickups/Pickup"},
                          {"SpawnArea", {{"AreaCenter", {50, 14, 0}}, {"AreaBounds", {50, 1}}}},
                          {"Consumables",
                           {{{"Type", "Bomb1"}, {"Frequency", 2}, {"Chance", 1}},
                            {{"Type", "Mine"}, {"Frequency", 3}, {"Chance", 1}}}}}}}});
    return Json{{"objects", objects}}.dump();
}

void BM_BusyLevelFrame(benchmark::State& state) {
    Skivra::RegisterGameTypes();
    Registry::Register<ShotFeeder>("ShotFeeder");
    const std::string level = BusyLevel();
    Resources::Reader previous = Resources::SetReader([&level](const std::string& path) {
        if (path == "scenes/Busy Level.json") return std::optional<std::string>(level);
        std::ifstream in(Resources::assetDir() + "/" + path, std::ios::binary);
        if (!in) return std::optional<std::string>();
        std::ostringstream text;
        text << in.rdbuf();
        return std::optional<std::string>(text.str());
    });
    // The run's progress and settings files go to a folder of its own.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skivra-units-bench";
    std::filesystem::create_directories(dir);
    DataDir::SetOverride(dir);
    PhaseStamps stamps;
    {
        Application app(Application::Settings{true, 1.0 / 60});
        app.AddSystem<FirstStamp>(stamps);
        AddEngineSystems(app, HostSettings{});
        app.AddSystem<LastStamp>(stamps);
        app.scenes().LoadSceneNow("Busy Level");
        auto& feeder = CreateGameObject("Shots")->AddComponent<ShotFeeder>();
        feeder.Shot = Resources::Load("Projectiles/EnemyRifle");
        feeder.Count = static_cast<int>(state.range(0));
        app.Frame();
        // The plane must outlive the run: a lost level would pause the game.
        if (Skivra::Airplane* plane = Skivra::GameMaster::Plane()) {
            plane->MaxHealth = 1e9f;
            plane->SetHealth(1e9f);
        }
        for (int i = 0; i < 120; ++i) app.Frame();  // two seconds to settle
        stamps.totalMs.clear();

        long frames = 0;
        for (auto _ : state) {
            app.Frame();
            ++frames;
        }
        int units = 0;
        for (auto* u : FindObjectsOfType<Skivra::Unit>())
            units += u->gameObject().activeInHierarchy();
        state.counters["live units"] = units;
        state.counters["shots in flight"] = feeder.live();
        double sum = 0;
        for (const auto& [phase, ms] : stamps.totalMs) {
            state.counters[phase + " ms"] = ms / static_cast<double>(frames);
            sum += ms;
        }
        state.counters["frame ms"] = sum / static_cast<double>(frames);
        app.Shutdown();
    }
    Skivra::PoolManager::Clear();
    Resources::SetReader(previous);
    Resources::Clear();
    DataDir::SetOverride({});
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
// The argument is the number of shots kept in flight besides the units' own.
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Arg(200)->Arg(0);

}  // namespace
