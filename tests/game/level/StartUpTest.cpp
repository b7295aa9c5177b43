/*
 * Three checks of what outlives a scene and what goes with it: services, the disposer of the pause
 * keys, and the single debugger. Each writes small scenes as JSON into the fixture's file map,
 * loads them in turn, and compares objects or counters before and after the change of scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "game/data/IAchiever.h"
#include "game/foundation/ServiceLocator.h"
#include "game/level/Bootstrapper.h"
#include "game/level/Debugger.h"
#include "game/level/LevelBootstrapper.h"
#include "game/level/LevelTestFixture.h"
#include "game/level/OptionsMenuLocator.h"

namespace {

using namespace Skivra;
using BrimoLib::Services::ServiceLocator;

class StartUpTest : public Skivra::testing::LevelTest {};

TEST_F(StartUpTest, TheMenuBootstrapperRegistersTheServicesOnceARun) {
    // The fixture's SetUp has already provided a recording achiever. Both services are emptied
    // here so that the non-null checks below can only be met by the bootstrapper in Main.
    ServiceLocator::Instance().Provide<IAchiever>(nullptr);
    ServiceLocator::Instance().Provide<OptionsMenuLocator>(nullptr);
    files["resources/Test/Options.json"] = R"({ "components": [] })";
    files["scenes/Main.json"] = R"({ "objects": [ { "name": "Bootstrapper", "components": [
        { "type": "Bootstrapper", "StandaloneOptionsPrefab": "Test/Options" } ] } ] })";
    ASSERT_TRUE(app->scenes().LoadSceneNow("Main"));
    const auto first = ServiceLocator::Instance().Get<IAchiever>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(ServiceLocator::Instance().Get<OptionsMenuLocator>(), nullptr);
    EXPECT_EQ(ServiceLocator::Instance().Get<OptionsMenuLocator>()->Get(),
              engine::Resources::Load("Test/Options"));

    ASSERT_TRUE(app->scenes().LoadSceneNow("Main"));  // back from a level
    EXPECT_EQ(ServiceLocator::Instance().Get<IAchiever>(), first) << "not registered again";
}

TEST_F(StartUpTest, TheLevelBootstrapperDisposesOfThePauseKeysWithTheLevel) {
    int made = 0;
    int disposed = 0;
    // The level makes the processor through this hook and gets back a function to call when it
    // ends. Counting both shows one disposal for one creation, and none while the level still
    // plays.
    LevelBootstrapper::CreatePauseKeyProcessor = [&] {
        ++made;
        return std::function<void()>([&] { ++disposed; });
    };
    StartLevel("Test Level Survive");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(disposed, 0);
    files["scenes/Main.json"] = R"({ "objects": [] })";
    ProjectUtils::LoadMainMenu();
    Frames(2);
    EXPECT_EQ(disposed, 1);
    // The hook is static and its lambda refers to this test's locals, so it has to be cleared
    // before they go.
    LevelBootstrapper::CreatePauseKeyProcessor = nullptr;
}

TEST_F(StartUpTest, OneDebuggerStaysAcrossScenesAndASecondOneGoes) {
    // The debugger starts as a child of Holder, so the null parent checked below means it detached
    // itself. Without that it would go with Holder when Other loads.
    files["scenes/Debug.json"] = R"({ "objects": [ { "name": "Holder", "children": [
        { "name": "Debugger", "components": [ { "type": "Debugger" } ] } ] } ] })";
    files["scenes/Other.json"] = R"({ "objects": [] })";
    ASSERT_TRUE(app->scenes().LoadSceneNow("Debug"));
    Debugo::Debugger* debugger = Debugo::Debugger::Instance();
    ASSERT_NE(debugger, nullptr);
    EXPECT_EQ(debugger->transform().parent(), nullptr) << "at the top of the scene";
    ASSERT_TRUE(app->scenes().LoadSceneNow("Other"));
    EXPECT_EQ(Debugo::Debugger::Instance(), debugger);
    ASSERT_TRUE(app->scenes().LoadSceneNow("Debug"));
    // Reloading Debug brings a second debugger; the frame gives it time to go before they are
    // counted.
    Frames(1);
    EXPECT_EQ(Debugo::Debugger::Instance(), debugger);
    EXPECT_EQ(engine::FindObjectsOfType<Debugo::Debugger>().size(), 1u);
}

}  // namespace
