#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/BackgroundWriter.h"
#include "engine/core/DataDir.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/host/EngineSystems.h"
#include "engine/input/Input.h"
#include "game/GameTypes.h"
#include "game/data/SaveData.h"
#include "game/elements/PoolManager.h"

namespace Skivra::testing {

// Reads a file whole; nothing when it does not open.
inline std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A headless game with every engine system, an empty data directory of its own, a fresh
// progress record and preferences, the pool switched on, and templates and scenes read from
// `files` first (keys like "resources/Units/Dummy.json"), then from the tests' data
// (tests/data: the test levels), then from the game's assets.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        _dir = std::filesystem::temp_directory_path() /
               ("skivra-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        engine::DataDir::SetOverride(_dir);
        engine::Prefs::Reload();
        RegisterGameTypes();
        SaveData::Reload();
        engine::Resources::Clear();
        _previousReader = engine::Resources::SetReader([this](const std::string& path) {
            if (auto it = files.find(path); it != files.end())
                return std::optional<std::string>(it->second);
            if (auto text = ReadFileText(std::filesystem::path(SKIVRA_TEST_DATA_DIR) / path))
                return text;
            return ReadFileText(std::filesystem::path(engine::Resources::assetDir()) / path);
        });
        engine::Input::Reset();
        PoolManager::Clear();
        PoolManager::isEnable = true;
        app = std::make_unique<engine::Application>(engine::Application::Settings{true, 1.0 / 60});
        engine::AddEngineSystems(*app, engine::HostSettings{});
    }
    void TearDown() override {
        app.reset();  // its shutdown waits for the saves still being written
        PoolManager::Clear();
        PoolManager::isEnable = true;
        engine::Resources::SetReader(std::move(_previousReader));
        engine::Resources::Clear();
        engine::DataDir::SetOverride({});
        engine::Prefs::Reload();
        if (engine::BackgroundWriter* writer = engine::BackgroundWriter::Current()) writer->Flush();
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

    // Frames of 1/60 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    // Frames until `seconds` of real time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    const std::filesystem::path& dataDir() const { return _dir; }

    std::map<std::string, std::string> files;
    std::unique_ptr<engine::Application> app;
    engine::LogCapture log;

private:
    std::filesystem::path _dir;
    engine::Resources::Reader _previousReader;
};

}  // namespace Skivra::testing
