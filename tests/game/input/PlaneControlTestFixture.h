#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/host/EngineSystems.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"
#include "game/GameTypes.h"
#include "game/data/SaveData.h"
#include "game/data/UserSettings.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/ServiceLocator.h"
#include "game/input/AirplaneController.h"
#include "game/input/InputProfileCommands.h"
#include "game/level/GameMaster.h"
#include "game/plane/Accelerator.h"
#include "game/plane/Airplane.h"
#include "game/plane/BombLash.h"
#include "game/weapons/Gun.h"
#include "tests/support/GameState.h"
#include "tests/support/MemoryResources.h"
#include "tests/support/TempDir.h"

namespace Skivra::testing {

// A plane of the test levels: cruise 3, top speed 6, 10 fuel, a machine gun, a rocket gun and
// a bay with a 0.5 s cooldown; its controller makes the game's cursor and touch controls. The
// level has a game master (which flies it), the cameras, the cursor panel and a dispatcher.
inline const std::map<std::string, std::string>& PlaneControlFiles() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> f;
        // The selected plane (Plane1) of this test's levels, which the game master flies.
        f["resources/Planes/Plane1.json"] = R"({
  "name": "Plane1", "tag": "PlayerPlane",
  "components": [
    { "type": "Rigidbody2D", "gravityScale": 0 },
    { "type": "Airplane", "MaxHealth": 10, "BaseSpeed": 3, "MaxSpeed": 6, "MaxHeight": 100,
      "MaxFuel": 10, "FuelConsumption": 1, "RotateSpeed": 10,
      "MachineGun": "#Gun", "RocketGun": "#Rockets" },
    { "type": "Accelerator", "CurveDuration": 4 },
    { "type": "PlayerInput" },
    { "type": "AirplaneController", "GamepadCursorPrefab": "Prefabs/UI/PlaneCursor",
      "TouchControlsPrefab": "Prefabs/UI/TouchControls" }
  ],
  "children": [
    { "name": "Gun", "components": [ { "type": "Gun", "Cooldown": 0.1 } ] },
    { "name": "Rockets", "components": [ { "type": "Gun", "Cooldown": 1 } ] },
    { "name": "Bay", "components": [ { "type": "BombLash", "BombCooldown": 0.5 } ] }
  ] })";
        for (const char* kind : {"BombBase", "Bomb1", "Bomb2", "Bomb3", "BombPremium"})
            f[std::string("resources/Bombs/") + kind + ".json"] =
                std::string(R"({ "name": ")") + kind +
                R"(", "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
                                      { "type": "Bomb" } ] })";
        f["scenes/Test Plane Level.json"] = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 5,
                      "cullingMask": { "allBut": ["UI"] } } ] },
  { "name": "UI Camera", "tag": "UICamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographic": true, "virtualCanvas": [1280, 720],
                      "cullingMask": ["UI"], "clearFlags": "Depth", "depth": 1 },
                    { "type": "UICamera" } ] },
  { "name": "UI Root", "layer": "UI", "components": [ { "type": "UIRoot" } ],
    "children": [ { "name": "CursorPanel", "tag": "CursorPanel", "layer": "UI" } ] },
  { "name": "Input", "components": [ { "type": "InputDispatcher" } ] },
  { "name": "GameMaster", "components": [ { "type": "GameMaster", "EndgamCondition": "Survive" } ] }
] })";
        return f;
    }();
    return files;
}

// A headless level with the test plane, driven by scripted input as --input drives a run:
// every engine system (null renderer, silent audio), a fresh data directory, progress and
// settings, the start-up profile commands of the main menu, and frames of 1/60 s.
class PlaneControlTest : public ::testing::Test {
    // Made before the application and gone after it, so no object outlives its template.
    ::test::TempDir _dataDir{"skivra-plane-control"};
    ::test::MemoryResources _files{PlaneControlFiles()};

protected:
    // The statics (pool, services, input, the touch switch) start fresh: the test main
    // resets them around every test.
    PlaneControlTest() {
        RegisterGameTypes();
        engine::DataDir::SetOverride(_dataDir.path());
        ::test::ForgetDataDirectoryState();
        SaveData::Instance() = SaveData();
        SaveData::Instance().Initialize();
        UserSettings::Instance() = UserSettings::CreateNew();
        _files.FallBackToAssets();
    }
    ~PlaneControlTest() override {
        app.Shutdown();
        engine::Time::SetTimeScale(1);
        ::test::SettleWrites();
        engine::DataDir::SetOverride({});
    }

    // Loads the level with the controls of mode (touch or the stored input mode) and runs its
    // first frame, in which the controller starts.
    void StartLevel(InputMode mode, bool touch = false) {
        AirplaneController::UseTouchControls = touch;
        UserSettings::Instance().InputMode = mode;
        BrimoLib::Commands::InitializeGamepadInputProfileCommand().Execute();
        BrimoLib::Commands::InitializeKeyboardInputProfileCommand().Execute();
        BrimoLib::Commands::ProvideInputProfileCommand(mode).Execute();
        ASSERT_TRUE(app.scenes().LoadSceneNow("Test Plane Level"));
        Frames(1);
        plane = GameMaster::Plane();
        ASSERT_NE(plane, nullptr);
        controller = plane->GetComponent<AirplaneController>();
        ASSERT_NE(controller, nullptr);
    }
    // Plays a script from the next frame on, as --input does.
    void Script(const std::string& text) {
        auto script = engine::ScriptedInput::Parse(text, "test script");
        ASSERT_TRUE(script);
        systems.input->AddSource(std::make_unique<engine::ScriptedInputSource>(*script));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }

    // The screen pixel in the middle of the named widget of the touch controls.
    std::string PointOf(const std::string& name) const {
        for (engine::UIWidget* w : engine::FindObjectsOfType<engine::UIWidget>()) {
            engine::Rect r;
            if (w->name() == name && w->ScreenRectangle(r))
                return std::to_string(std::lround(r.center().x)) + " " +
                       std::to_string(std::lround(r.center().y));
        }
        ADD_FAILURE() << "no widget " << name;
        return "0 0";
    }
    // The plane's heading in degrees, in (-180, 180].
    float Heading() const {
        const float z = plane->transform().rotationZ();
        return z > 180 ? z - 360 : z;
    }
    Gun& MachineGun() const { return *plane->MachineGun.get(); }
    Gun& Rockets() const { return *plane->RocketGun.get(); }
    Skivra::BombLash& Bay() const { return *plane->BombLash.get(); }
    static int Stock(BombType type) { return SaveData::Instance().BombsAmount[type]; }

    engine::Application app{engine::Application::Settings{true, 1.0 / 60}};
    engine::EngineSystems systems = engine::AddEngineSystems(app, engine::HostSettings{});
    Airplane* plane = nullptr;
    AirplaneController* controller = nullptr;
};

}  // namespace Skivra::testing
