#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/EngineSystems.h"
#include "engine/physics/LayerMask.h"
#include "game/GameTypes.h"
#include "game/data/SaveData.h"
#include "game/data/UserSettings.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/TimerManager.h"

namespace Skivra::testing {

// A headless game run for tests: every engine system (null renderer, silent audio), the
// game's types, a fresh data directory with a fresh progress record and settings, an empty
// pool, and templates read first from `files`, then from tests/data, then from the assets.
// Frames are 1/60 s, physics steps 0.02 s, as in a headless run of the game.
class GameTest : public ::testing::Test {
protected:
    GameTest() {
        RegisterGameTypes();
        static int counter = 0;
        _dataDir =
            std::filesystem::temp_directory_path() /
            ("skivra-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_dataDir);
        std::filesystem::create_directories(_dataDir);
        engine::DataDir::SetOverride(_dataDir);
        SaveData::Instance() = SaveData();
        SaveData::Instance().Initialize();
        UserSettings::Instance() = UserSettings::CreateNew();
        _previousReader = engine::Resources::SetReader([this](const std::string& path) {
            if (auto it = files.find(path); it != files.end()) return std::optional(it->second);
            if (auto text = ReadDisk(std::string(SKIVRA_TEST_DATA_DIR) + "/" + path)) return text;
            return ReadDisk(engine::Resources::assetDir() + "/" + path);
        });
        engine::Resources::Clear();
        engine::Random::InitState(17);
        PoolManager::Clear();
        PoolManager::Containers.clear();
        PoolManager::isEnable = true;
    }
    ~GameTest() override {
        app.Shutdown();
        PoolManager::Clear();
        PoolManager::Containers.clear();
        engine::Resources::SetReader(_previousReader);
        engine::Resources::Clear();
        engine::DataDir::SetOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Frame();
    }
    // Frames covering at least `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.999f)); }

    // A template written in the test, by resource path.
    void AddTemplate(const std::string& path, const std::string& json) {
        files["resources/" + path + ".json"] = json;
    }
    static const engine::Template& Load(std::string_view path) {
        const engine::Template* t = engine::Resources::Load(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    static int Layer(std::string_view name) { return engine::LayerMask::NameToLayer(name); }

    std::map<std::string, std::string> files;
    engine::Application app{engine::Application::Settings{true, 1.0 / 60}};
    engine::EngineSystems systems = engine::AddEngineSystems(app, engine::HostSettings{});

private:
    static std::optional<std::string> ReadDisk(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path _dataDir;
    engine::Resources::Reader _previousReader;
};

}  // namespace Skivra::testing
