#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/host/EngineSystems.h"
#include "game/GameTypes.h"
#include "game/data/SaveData.h"
#include "game/level/GameMaster.h"
#include "game/level/LoadingScreen.h"
#include "game/level/ProjectUtils.h"

namespace {

using engine::Json;

// A level on the shared skeleton with `units` soldiers on the ground and a house for every
// four of them: each a dynamic body with a collider and a sprite.
std::string BusyLevel(int units) {
    Json objects = Json::array();
    objects.push_back(
        {{"template", "Level/Skeleton"},
         {"name", "Level"},
         {"override",
          {{"GameMaster:GameMaster",
            {{"EndgamCondition", "KillAllUnits"}, {"PlaneInitialPosition", {0, 6, 0}}}}}}});
    auto element = [](const std::string& name, float x, const char* kind, const char* tag) {
        return Json{{"name", name},
                    {"tag", tag},
                    {"layer", "Enemy"},
                    {"position", {x, 0.5, 0}},
                    {"components",
                     {{{"type", "Rigidbody2D"}, {"bodyType", "Dynamic"}},
                      {{"type", "BoxCollider2D"}, {"size", {0.5, 0.8}}},
                      {{"type", "SceneElement"}, {"Type", kind}},
                      {{"type", "SpriteRenderer"}, {"sprite", "Units/E1/Soldier/Body/0"}}}}};
    };
    for (int i = 0; i < units; ++i) {
        objects.push_back(element("Soldier " + std::to_string(i), 5 + i * 0.7f, "Unit", "Unit"));
        if (i % 4 == 0)
            objects.push_back(
                element("House " + std::to_string(i), 6 + i * 0.7f, "Building", "Building"));
    }
    return Json{{"objects", objects}}.dump();
}

std::optional<std::string> ReadAsset(const std::string& path) {
    std::ifstream in(engine::Resources::assetDir() + "/" + path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// From the level-start button (ProjectUtils::LoadLevel: state cleared, the start counted and
// saved, "Loader" loaded) to the first frame of the merged level with its game master
// started: the frames a player spends on the loading screen, replaying a level of
// state.range(0) units. "frames" is how many frames that takes, "longest frame ms" the worst
// of them over the run (the frame that wakes the level).
void BM_LevelStartToFirstLevelFrame(benchmark::State& state) {
    Skivra::RegisterGameTypes();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("skivra-bench-level-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::DataDir::SetOverride(dir);
    engine::Prefs::Reload();
    Skivra::SaveData::Reload();
    const std::string level = BusyLevel(static_cast<int>(state.range(0)));
    engine::Resources::Clear();
    engine::Resources::Reader previous = engine::Resources::SetReader([&](const std::string& path) {
        return path == "scenes/Bench Level.json" ? std::optional<std::string>(level)
                                                 : ReadAsset(path);
    });
    {
        engine::Application app;
        engine::AddEngineSystems(app, {});
        // The new level runs alone, merged with its loader.
        const auto playing = [&app] {
            return !Skivra::UI::LoadingScreen::IsLoading() && app.scenes().sceneCount() == 1 &&
                   Skivra::GameMaster::Instance();
        };
        long frames = 0;
        double longest = 0;
        for (auto _ : state) {
            Skivra::ProjectUtils::LoadLevel("Bench Level");
            const long before = app.stats().frames;
            do app.Frame();
            while (!playing() && app.stats().frames - before < 120);
            if (!playing()) state.SkipWithError("the level did not come up");
            frames = app.stats().frames - before;
            const auto& samples = app.stats().samplesMs;
            for (std::size_t i = samples.size() - static_cast<std::size_t>(frames);
                 i < samples.size(); ++i)
                longest = std::max(longest, static_cast<double>(samples[i]));
        }
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["longest frame ms"] = longest;
    }
    engine::Resources::SetReader(std::move(previous));
    engine::Resources::Clear();
    engine::DataDir::SetOverride({});
    engine::Prefs::Reload();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelStartToFirstLevelFrame)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
