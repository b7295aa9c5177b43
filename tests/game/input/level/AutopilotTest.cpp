// The autopilot flying the game's own level skeleton and plane, with things put in its way.
#include "engine/core/Resources.h"
#include "game/elements/PoolManager.h"
#include "game/input/AirplaneController.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/units/Consumable.h"
#include "game/units/FlyAspect.h"
#include "game/units/Unit.h"
#include "tests/game/GameTestFixture.h"

namespace Skivra::testing {
namespace {

class AutopilotTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AirplaneController::UseAutopilot = true;
    }
    void TearDown() override {
        AirplaneController::UseAutopilot = false;
        GameTest::TearDown();
    }
};

// A mine hanging ahead of the plane at its height (the level's pickup, made a mine that does
// not fall) is flown round: the plane keeps its armour and the mine is still there.
TEST_F(AutopilotTest, APlaneOnPatrolFliesRoundAMineInItsWay) {
    ASSERT_TRUE(app->scenes().LoadSceneNow("Test Flight"));
    Frames(120);  // up to speed on its sweep to the right
    Airplane* plane = GameMaster::Plane();
    ASSERT_NE(plane, nullptr);
    const engine::Vector3 at = plane->transform().position();
    const engine::Vector3 ahead = plane->transform().right();
    ASSERT_GT(ahead.x, 0.9f) << "flying right, near level";

    auto* mine = PoolManager::Get<Consumable>(engine::Resources::Load("Pickups/Pickup"),
                                              PoolManager::Container::None, true, false);
    ASSERT_NE(mine, nullptr);
    mine->Initialize(ConsumableType::Mine, at + ahead * 9.0f, 0, 15);
    const float health = plane->Health;
    Frames(150);
    EXPECT_TRUE(plane->IsAlive());
    EXPECT_EQ(plane->Health, health) << "flew into the mine";
    EXPECT_TRUE(mine->gameObject().activeInHierarchy());
    EXPECT_GT(plane->transform().position().x, at.x + 12) << "flew on past it";
}

// An enemy flier ahead, flying the same way at half the plane's boosted speed: the plane
// catches it up and gets out of its way (over it, or breaking away) instead of ramming it.
TEST_F(AutopilotTest, APlaneCatchingUpAFlierDoesNotRamIt) {
    ASSERT_TRUE(app->scenes().LoadSceneNow("Test Flight"));
    Frames(120);
    Airplane* plane = GameMaster::Plane();
    ASSERT_NE(plane, nullptr);
    const engine::Vector3 at = plane->transform().position();
    ASSERT_GT(plane->transform().right().x, 0.9f) << "flying right, near level";

    engine::GameObject* flier = PoolManager::Get(engine::Resources::Load("Units/E2/Plane"),
                                                 PoolManager::Container::None, true, false);
    ASSERT_NE(flier, nullptr);
    flier->transform().SetPosition(at + engine::Vector3{7, 0, 0});
    flier->GetComponent<FlyAspect>()->SetDirection({1, 0});
    const float health = plane->Health;
    Frames(300);
    EXPECT_EQ(plane->Health, health) << "rammed the flier";
}

}  // namespace
}  // namespace Skivra::testing
