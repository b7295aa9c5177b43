/*
 * A unit is tested together with the parts it controls. A visibility detector on its sprite tells
 * it when it comes into or leaves view, the unit passes this on by enabling or disabling its
 * aspects, and contact with the plane costs the plane health and may kill the unit for a reward.
 * Some tests let a camera and the physics drive this chain; others call the detector or the aspect
 * directly.
 */
#include <string>
#include <vector>

#include "game/foundation/SignalProvider.h"
#include "game/units/FlipOnPlayer.h"
#include "game/units/FlyAspect.h"
#include "game/units/Unit.h"
#include "game/units/UnitsTestKit.h"
#include "game/units/VisualDetector.h"

namespace Skivra::testing {
namespace {

// A unit whose behaviour is a flip aspect on the root and another on a child, one more on an
// inactive child, and a visibility detector on its sprite.
class UnitTest : public UnitsTest {
protected:
    UnitTest() {
        AddTemplate("Test/Soldier", R"({"name": "Soldier", "layer": "Enemy", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "BoxCollider2D", "size": [0.5, 1], "isTrigger": true},
            {"type": "Unit", "MaxHealth": 2, "ExpOnKill": 1, "MoneyOnKill": 2,
             "DamageOnPlaneHit": 7},
            {"type": "FlipOnPlayer", "enabled": false}],
          "children": [
            {"name": "Arm", "components": [{"type": "FlipOnPlayer", "enabled": false}]},
            {"name": "Spare", "active": false, "components": [{"type": "FlipOnPlayer"}]},
            {"name": "Body", "components": [
              {"type": "SpriteRenderer", "sprite": "Units/E1/Soldier/Body/0"},
              {"type": "VisualDetector", "DeactivationDelay": 1, "Targets": ["#"]}]}]})");
        // Experience and money are packed into one number so that a single comparison checks both:
        // 1 and 2 become 102.
        _kills = SignalProvider::OnElementKilledSignal.Connect(
            [this](SceneElementType, int exp, int money) { rewards.push_back(exp * 100 + money); });
    }

    // Includes inactive children. The tests read the flags as root, arm and spare, in that order.
    static std::vector<bool> Enabled(Unit& unit) {
        std::vector<bool> out;
        for (auto* flip : unit.GetComponentsInChildren<FlipOnPlayer>(true))
            out.push_back(flip->enabled());
        return out;
    }

    std::vector<int> rewards;

private:
    engine::Connection _kills;
};

TEST_F(UnitTest, TheUnitSwitchesTheAspectsOfItsObjectAndActiveChildren) {
    Unit& unit = Spawn<Unit>("Test/Soldier", {50, 0, 0});  // out of view: nothing runs
    // Root and arm only: the flip aspect on the inactive spare isn't gathered, which is why its
    // flag stays true through all the switching below.
    ASSERT_EQ(unit.Aspects.size(), 2u);
    unit.Activate();
    EXPECT_EQ(Enabled(unit), (std::vector<bool>{true, true, true}));  // the spare stays as it was
    unit.Deactivate();
    EXPECT_EQ(Enabled(unit), (std::vector<bool>{false, false, true}));
    // Switched on again first, since otherwise the aspects would already be off and the dispose
    // would prove nothing.
    unit.SetAspcetsActive(true);
    unit.Dispose();  // back to the pool with its aspects off
    EXPECT_EQ(Enabled(unit), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(PoolManager::Contains(unit.gameObject()));
}

TEST_F(UnitTest, CominginToViewSwitchesTheAspectsOnAndLeavingItSwitchesThemOffAfterTheDelay) {
    MakeCamera();
    Unit& unit = Spawn<Unit>("Test/Soldier", {50, 0, 0});
    Frames(2);
    EXPECT_EQ(Enabled(unit)[0], false);
    unit.transform().SetPosition({2, 0, 0});
    Frames(1);
    EXPECT_EQ(Enabled(unit)[0], true);
    unit.transform().SetPosition({50, 0, 0});
    Seconds(0.5f);
    EXPECT_EQ(Enabled(unit)[0], true);  // still within the detector's delay
    unit.transform().SetPosition({2, 0, 0});
    // Longer than the delay of 1 s counted from the earlier exit, so a switch-off that was still
    // pending would have shown by now.
    Seconds(1.5f);
    EXPECT_EQ(Enabled(unit)[0], true);  // back in time: never switched off
    unit.transform().SetPosition({50, 0, 0});
    Seconds(1.2f);
    EXPECT_EQ(Enabled(unit)[0], false);
}

// There is no camera here; the callbacks are called by hand to control their timing exactly.
TEST_F(UnitTest, ADetectorThatSeesAgainInTimeCancelsTheInvisibility) {
    Unit& unit = Spawn<Unit>("Test/Soldier", {50, 0, 0});
    VisualDetector& detector = *unit.GetComponentInChildren<VisualDetector>();
    std::vector<bool> heard;
    detector.OnVisibilityChangeSignal.Add([&](bool v) { heard.push_back(v); });
    detector.OnBecameVisible();
    detector.OnBecameInvisible();
    EXPECT_TRUE(detector.HasPendingInvisibility());
    Seconds(0.6f);
    detector.OnBecameVisible();
    EXPECT_FALSE(detector.HasPendingInvisibility());
    Seconds(1);
    // The second sighting is announced as well, but the cancelled loss of view leaves no false
    // between the two, although 1.6 s have passed since it was reported.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    detector.OnBecameInvisible();
    Seconds(1.1f);
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
    // Without a delay the news goes out at once; empty targets are skipped.
    detector.DeactivationDelay = 0;
    detector.Targets.push_back(nullptr);
    detector.OnBecameInvisible();
    EXPECT_EQ(heard.back(), false);
    // The last entry was already false before this call, so the count is what shows that a fourth
    // message arrived.
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(UnitTest, RammingThePlaneHurtsItAndKillsTheUnitWithItsReward) {
    PlayableElement& plane = MakePlane({0, 0, 0});
    Unit& unit = Spawn<Unit>("Test/Soldier", {0, 0, 0});
    Frames(3);
    // The template's damage of 7 takes the plane from 100 to 93.
    EXPECT_FLOAT_EQ(plane.Health, 93);
    EXPECT_FALSE(unit.gameObject().activeSelf());
    EXPECT_EQ(rewards, (std::vector<int>{102}));
}

TEST_F(UnitTest, AUnitThatSurvivesRamsHurtsThePlaneOnlyOncePerContact) {
    PlayableElement& plane = MakePlane({0, 0, 0});
    Unit& unit = Spawn<Unit>("Test/Soldier", {0, 0, 0});
    // Without this the unit would die on the first contact and a repeated hit could never be seen.
    unit.KillOnPlaneHit = false;
    // The two overlap through all these frames, so damage dealt per frame would bring the health
    // well below 93.
    Frames(10);
    EXPECT_FLOAT_EQ(plane.Health, 93);
    EXPECT_TRUE(unit.gameObject().activeSelf());
    EXPECT_TRUE(rewards.empty());
}

TEST_F(UnitTest, FlipOnPlayerFacesThePlaneAtOnceAndThenEveryUpdateTime) {
    PlayableElement& plane = MakePlane({10, 5, 0});
    Unit& unit = Spawn<Unit>("Test/Soldier", {50, 0, 0});
    FlipOnPlayer& flip = *unit.GetComponent<FlipOnPlayer>();
    // A scale of 2 shows that turning changes the sign only and keeps the size.
    unit.transform().SetLocalScale({2, 1, 1});
    flip.SetActive(true);
    EXPECT_EQ(unit.transform().localScale().x, 2);  // plane on the left: drawn facing left
    // The plane is now on the unit's other side, but the facing is only looked at again when the
    // update time has passed. After six frames it is still the old one, after thirteen it has
    // turned.
    plane.transform().SetPosition({80, 5, 0});
    Frames(6);  // 0.1 s
    EXPECT_EQ(unit.transform().localScale().x, 2);
    Frames(7);
    EXPECT_EQ(unit.transform().localScale().x, -2);
}

}  // namespace
}  // namespace Skivra::testing
