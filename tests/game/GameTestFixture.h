#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/host/EngineSystems.h"
#include "game/GameTypes.h"
#include "game/data/SaveData.h"
#include "tests/support/MemoryResources.h"
#include "tests/support/TempDataDir.h"

namespace Skivra::testing {

// A headless game with every engine system, an empty data directory of its own, a fresh
// progress record and preferences, the pool switched on (the test main resets every static
// before and after each test), and templates and scenes read from `files` first (keys like
// "resources/Units/Dummy.json"), then from the tests' data (tests/data: the test levels),
// then from the game's assets.
class GameTest : public ::test::TempDataDir {
protected:
    void SetUp() override {
        ::test::TempDataDir::SetUp();
        RegisterGameTypes();
        SaveData::Reload();
        files.FallBackTo(SKIVRA_TEST_DATA_DIR);
        files.FallBackToAssets();
        app = std::make_unique<engine::Application>(engine::Application::Settings{true, 1.0 / 60});
        engine::AddEngineSystems(*app, engine::HostSettings{});
    }
    void TearDown() override {
        app.reset();  // its shutdown waits for the saves still being written
        ::test::TempDataDir::TearDown();
    }

    // Frames of 1/60 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    // Frames until `seconds` of real time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    const std::filesystem::path& dataDir() const { return dir(); }

    ::test::MemoryResources files;
    std::unique_ptr<engine::Application> app;
    engine::LogCapture log;
};

}  // namespace Skivra::testing
