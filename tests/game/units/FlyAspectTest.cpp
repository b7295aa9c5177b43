/*
 * Flying units are checked in a running world: templates registered by the fixture are spawned,
 * stepped by frames or seconds, and read back through the rigid body, the transform, the pool and
 * the kill signal. The first tests cover fliers, their rolled speed and what a wall in their way
 * does to them. The later ones cover floaters, whose vertical speed fades at the edge of a height
 * band and returns after the turn; these tests switch the aspect on themselves before stepping.
 */
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "game/foundation/SignalProvider.h"
#include "game/units/FlyAspect.h"
#include "game/units/Unit.h"
#include "game/units/UnitsTestKit.h"

namespace Skivra::testing {
namespace {

class FlyAspectTest : public UnitsTest {
protected:
    FlyAspectTest() {
        // Speed 1 with a range of 2 rolls between -1 and 3, so the sign can change from one roll
        // to the next. The tests that need a known direction overwrite the roll with SetSpeed.
        AddTemplate("Test/Flier", R"({"name": "Flier", "layer": "Enemy", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "BoxCollider2D", "size": [1, 0.4], "isTrigger": true},
            {"type": "Unit", "Type": "Airplane", "ExpOnKill": 3, "MoneyOnKill": 5,
             "DestroyedMockup": "Test/Wreck"},
            {"type": "FlyAspect", "Speed": 1, "SpeedRandomRange": 2}]})");
        AddTemplate("Test/Balloon", R"({"name": "Balloon", "layer": "Enemy", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "Unit", "Type": "Airplane"},
            {"type": "FloaterAspect", "Speed": 0.5, "SpeedRandomRange": 0,
             "Bounds": {"MaxHeight": 6, "MinHeight": 2}, "SlowSpeed": 0.99}]})");
        AddTemplate("Test/Wreck", R"({"name": "Wreck", "components": [{"type": "Mockup"}]})");
        // The handler captures this and writes to the counter, so it may only run while the
        // fixture is alive.
        _kills = SignalProvider::OnElementKilledSignal.Connect(
            [this](SceneElementType, int, int) { ++reports; });
    }
    // Puts up a box 1 wide and 20 high around the given point, tall enough that a flier at the
    // same height can't miss it.
    void Wall(const char* tag, engine::Vector2 at) {
        engine::GameObject* go = engine::CreateGameObject(tag);
        // Kept inactive until tag, layer, place and size are set, so that nothing can touch a
        // half-built wall at the origin.
        go->SetActive(false);
        go->SetTag(tag);
        // Only the Ground tag gets the Ground layer; other tags, such as DeathBorder, go on
        // Border.
        go->SetLayer(Layer(std::string(tag) == "Ground" ? "Ground" : "Border"));
        go->transform().SetPosition({at.x, at.y, 0});
        go->AddComponent<engine::BoxCollider2D>().size = {1, 20};
        go->SetActive(true);
    }
    int reports = 0;

private:
    engine::Connection _kills;
};

TEST_F(FlyAspectTest, EachSwitchRollsTheSpeedAndASignFlipTurnsTheFlightLeft) {
    FlyAspect& fly = Spawn<FlyAspect>("Test/Flier", {0, 5, 0});
    EXPECT_EQ(fly.initialSpeed(), 1);
    bool sawLeft = false, sawRight = false;
    for (int i = 0; i < 40; ++i) {
        // Switching off doesn't stop a flier, so both values must leave it enabled with a speed
        // from the range.
        fly.SetActive(i % 2 == 0);  // off or on: it keeps flying and rolls again
        EXPECT_TRUE(fly.enabled());
        EXPECT_GE(fly.Speed, -1.0f);
        EXPECT_LE(fly.Speed, 3.0f);
        Frames(2);
        const engine::Vector2 v = fly.GetComponent<engine::Rigidbody2D>()->velocity();
        // Sizes are compared without the sign here; the branches below check the direction on its
        // own.
        EXPECT_NEAR(std::abs(v.x), std::abs(fly.Speed), 1e-4);
        EXPECT_NEAR(v.y, 0, 1e-4);
        if (fly.Speed < 0) {
            sawLeft = true;
            EXPECT_LT(v.x, 0);
            // Turned round and mirrored upright, not upside down.
            EXPECT_LT(fly.transform().localScale().y, 0);
        } else if (fly.Speed > 0) {
            sawRight = true;
            EXPECT_GT(v.x, 0);
        }
    }
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawRight);
}

TEST_F(FlyAspectTest, AFlierHittingTheGroundDiesWithoutWreckOrReport) {
    FlyAspect& fly = Spawn<FlyAspect>("Test/Flier", {0, 5, 0});
    fly.SetSpeed(5);
    // The wall's near face is at x = 1.5 and the flier's nose starts at 0.5, so at speed 5 they
    // meet after about 0.2 s, well within the second that follows.
    Wall("Ground", {2, 5});
    Seconds(1);
    EXPECT_FALSE(fly.gameObject().activeSelf());
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(engine::FindWithTag("Untagged"), nullptr);
    bool wreck = false;
    engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
        // The name alone isn't enough: an inactive Wreck lying in the pool must not count as one
        // that was shown.
        wreck = wreck || (go.name() == "Wreck" && go.activeInHierarchy());
    });
    EXPECT_FALSE(wreck);
}

TEST_F(FlyAspectTest, AFlierCrossingADeathBorderGoesBackToThePoolAlive) {
    FlyAspect& fly = Spawn<FlyAspect>("Test/Flier", {0, 5, 0});
    fly.SetSpeed(-5);
    Wall("DeathBorder", {-2, 5});
    Seconds(1);
    EXPECT_FALSE(fly.gameObject().activeSelf());
    EXPECT_TRUE(PoolManager::Contains(fly.gameObject()));
    // Health above zero tells this exit from a death: the flier left the scene without being
    // killed.
    EXPECT_GT(fly.GetComponent<Unit>()->Health, 0);
    EXPECT_EQ(reports, 0);
}

TEST_F(FlyAspectTest, AFloaterRisesToItsBandSlowsDownTurnsAndSpeedsUpAgain) {
    FloaterAspect& floater = Spawn<FloaterAspect>("Test/Balloon", {0, 3, 0});
    floater.SetActive(true);
    const HeightBounds band = floater.currentBounds();
    EXPECT_GE(band.MinHeight, 2);
    EXPECT_LE(band.MinHeight, band.MaxHeight);
    EXPECT_LE(band.MaxHeight, 6);
    // Placed 0.05 under the top of the rolled band, so at speed 0.5 the climb takes about 0.1 s
    // and the limit of 200 steps is ample.
    floater.transform().SetPosition({0, band.MaxHeight - 0.05f, 0});

    // Rises until the top of the band, then slows by 0.99 a step down to 0.1 …
    int steps = 0;
    while (!floater.isSlowing() && steps < 200) {
        Frames(1);
        ++steps;
    }
    ASSERT_TRUE(floater.isSlowing());
    EXPECT_EQ(floater.verticalDirection(), 1);
    std::vector<float> m;
    // The factor is stored before the step, so the last entry is the one in force just before the
    // turn. At 0.99 a step it takes about 230 steps to get from 1 to 0.1; the 2000 only stops an
    // endless loop.
    while (floater.verticalDirection() > 0 && m.size() < 2000) {
        m.push_back(floater.speedModification());
        Frames(1);
    }
    ASSERT_GE(m.size(), 2u);
    for (std::size_t i = 1; i < m.size(); ++i) EXPECT_LE(m[i], m[i - 1]);
    EXPECT_NEAR(m.back(), 0.1f, 0.002f);  // the last factor before the turn
    // It turned with the factor just past 0.1 (a new band is rolled) …
    EXPECT_EQ(floater.verticalDirection(), -1);
    // The bound is one step of 0.99 above 0.1, about 0.101, which leaves room for a first step of
    // recovery in the frame of the turn.
    EXPECT_LE(floater.speedModification(), 0.1f / 0.99f + 1e-5f);
    // … and comes back to full vertical speed going down.
    float last = floater.speedModification();
    // The counter carries on from the climb, and is only raised while the floater is still
    // slowing.
    while (floater.isSlowing() && steps++ < 2000) {
        Frames(1);
        EXPECT_GE(floater.speedModification(), last);
        last = floater.speedModification();
    }
    EXPECT_FALSE(floater.isSlowing());
    EXPECT_FLOAT_EQ(floater.speedModification(), 1);
    EXPECT_NEAR(floater.GetComponent<engine::Rigidbody2D>()->velocity().y, -0.5f, 1e-4);
}

TEST_F(FlyAspectTest, ASlowSpeedOutsideItsRangeStillTurnsTheFloater) {
    // Taken as they are, 1.5 would make the factor grow instead of shrink, and 0 would wipe it out
    // in one step and leave nothing finite to divide by on the way back.
    for (float slow : {1.5f, 0.0f}) {
        // Height 7 lies above the highest possible band top of 6, so the slowdown begins without a
        // climb.
        FloaterAspect& floater = Spawn<FloaterAspect>("Test/Balloon", {0, 7, 0});
        floater.SlowSpeed = slow;
        floater.SetActive(true);
        Seconds(12);
        EXPECT_EQ(floater.verticalDirection(), -1) << slow;
        EXPECT_TRUE(std::isfinite(floater.speedModification())) << slow;
        engine::Destroy(&floater.gameObject());
    }
}

TEST_F(FlyAspectTest, APooledFloaterComesBackAtFullSpeed) {
    FloaterAspect& floater = Spawn<FloaterAspect>("Test/Balloon", {0, 7, 0});
    floater.SetActive(true);
    Frames(3);
    ASSERT_TRUE(floater.isSlowing());
    // Disposed in the middle of the slowdown, so a factor below 1 would be carried into the next
    // life if switching on again didn't reset it.
    floater.GetComponent<Unit>()->Dispose();
    floater.gameObject().SetActive(true);
    floater.SetActive(true);
    EXPECT_FALSE(floater.isSlowing());
    EXPECT_FLOAT_EQ(floater.speedModification(), 1);
}

}  // namespace
}  // namespace Skivra::testing
