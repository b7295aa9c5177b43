/*
 * Checks the aiming of a barrel: the angle calculation itself, the component that follows the
 * plane continuously, and the one that runs a timed cycle of turn, shot, pause and return. The
 * barrel is drawn pointing left, hence a shift of 180 throughout. Both aiming components sit on
 * the same barrel, so the cycle tests with a plane switch LookAtPlayer off before they start
 * AlignOnPlayer. Results are mostly compared as visible directions, which take in the mirroring of
 * the parent.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/units/AlignOnPlayer.h"
#include "game/units/LookAt.h"
#include "game/units/LookRotation.h"
#include "game/units/UnitsTestKit.h"

namespace Skivra::testing {
namespace {

// A cannon: a base with a barrel drawn pointing left (180°) on its trunnion 0.5 up.
class AimingTest : public UnitsTest {
protected:
    // At speed 1000 one frame of 1/60 s asks for far more than the whole way, so the follower is
    // on target after a frame or two and tests can compare directions directly. AlignOnPlayer
    // starts disabled and is switched on where needed.
    AimingTest() {
        AddTemplate("Test/Cannon", R"({"name": "Cannon", "components": [],
          "children": [{"name": "Barrel", "position": [0, 0.5, 0], "components": [
            {"type": "LookAtPlayer", "AngleShift": 180, "RotateSpeed": 1000},
            {"type": "AlignOnPlayer", "AngleShift": 180, "enabled": false}]}]})");
    }
    // Where the barrel visibly points, in degrees.
    static float Pointing(const engine::Component& part) {
        // Starts from (-1, 0), the way the barrel is drawn, and follows it through the transforms,
        // so a mirrored parent is counted in.
        const engine::Vector2 d = VisibleDirection(part.transform(), {-1, 0});
        return engine::Mathf::Atan2Deg(d.y, d.x);
    }
    // Measured from the part's own position. For the barrel that is 0.5 above the base, which
    // matters for near targets.
    static float Bearing(const engine::Component& from, engine::Vector3 to) {
        const engine::Vector3 p = from.transform().position();
        return engine::Mathf::Atan2Deg(to.y - p.y, to.x - p.x);
    }
    // Compares the shorter way round the circle, so 359.9 and 0.1 count as 0.2 apart and -135
    // equals 225.
    static void ExpectAngle(float actual, float expected, float tolerance = 0.5f) {
        EXPECT_NEAR(engine::Mathf::DeltaAngle(actual, expected), 0, tolerance)
            << actual << " vs " << expected;
    }
};

TEST_F(AimingTest, TheLookRotationOfAnUnmirroredRootIsTheBearingMinusTheShift) {
    engine::GameObject* go = engine::CreateGameObject("Gun");
    go->transform().SetPosition({1, 1, 0});
    // From (1, 1) to (2, 2) the bearing is 45; a shift of 180 makes it 45 - 180 = -135.
    ExpectAngle(LookRotation(go->transform(), {2, 2}, 0), 45, 1e-3f);
    ExpectAngle(LookRotation(go->transform(), {2, 2}, 180), -135, 1e-3f);
    // Its own mirror: a hull drawn facing left looks along the path without a shift.
    go->transform().SetLocalScale({-1, 1, 1});
    ExpectAngle(LookRotation(go->transform(), {2, 2}, 180), 45, 1e-3f);
}

TEST_F(AimingTest, LookAtPlayerPointsTheBarrelAtThePlaneWhicheverWayTheUnitFaces) {
    PlayableElement& plane = MakePlane({6, 8, 0});
    LookAtPlayer& look = Spawn<LookAtPlayer>("Test/Cannon", {0, 0, 0});
    for (float facing : {1.0f, -1.0f}) {
        // Mirrors the unit, not the barrel. The local rotation has to make up for the parent's
        // mirror, or the barrel would point away from the plane on one of the two facings.
        look.transform().parent()->SetLocalScale({facing, 1, 1});
        for (engine::Vector3 at : {engine::Vector3{6, 8, 0}, engine::Vector3{-7, 3, 0}}) {
            plane.transform().SetPosition(at);
            Frames(2);
            ExpectAngle(Pointing(look), Bearing(look, at));
        }
    }
}

TEST_F(AimingTest, LookAtTurnsAtItsSpeedAndStopsAfterItsActiveDuration) {
    MakePlane({0, 10.5f, 0});  // straight above the barrel
    LookAtPlayer& look = Spawn<LookAtPlayer>("Test/Cannon", {0, 0, 0});
    look.RotateSpeed = 3;
    look.ActiveDuration = 0.5f;
    Frames(1);  // start
    // Taken after the starting frame, so the way still to go is measured from wherever the barrel
    // is now. The goal is -90: the plane is straight up at 90, less the shift of 180.
    const float before = look.transform().localEulerAngles().z;
    Frames(1);
    // A slerp by dt × speed of the way: 1/20 of the 90° to go.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(before, look.transform().localEulerAngles().z),
                engine::Mathf::DeltaAngle(before, -90) / 20, 0.05f);
    // Goes past the active duration of 0.5 s, after which the component switches itself off. The
    // further wait shows that the rotation is then left alone.
    Seconds(0.6f);
    EXPECT_FALSE(look.enabled());
    const float stopped = look.transform().localEulerAngles().z;
    Seconds(0.5f);
    EXPECT_EQ(look.transform().localEulerAngles().z, stopped);
}

// A plane is in the world, but LookAt does not pick it by itself: without a target the rotation of
// 30 stays.
TEST_F(AimingTest, LookAtWithoutATargetHoldsStill) {
    engine::GameObject* go = engine::CreateGameObject("Sign");
    go->transform().SetLocalEulerAngles({0, 0, 30});
    go->AddComponent<LookAt>();
    MakePlane({5, 5, 0});
    Frames(10);
    EXPECT_FLOAT_EQ(go->transform().localEulerAngles().z, 30);
}

TEST_F(AimingTest, TheAimCycleTurnsToThePlaneShootsWaitsAndTurnsBack) {
    MakePlane({-6, 6, 0});
    AlignOnPlayer& arm = Spawn<AlignOnPlayer>("Test/Cannon", {0, 0, 0});
    // Left on, it would keep turning the same barrel during the cycle and in the return phase pull
    // it back to the plane.
    arm.GetComponent<LookAtPlayer>()->SetEnabled(false);
    arm.SetActive(true);
    std::vector<std::string> calls;
    arm.LookLerped(
        0.4f, [&] { calls.push_back("shot"); }, [&] { calls.push_back("walk on"); }, 1, true);
    // The checks fall at about 0.2 s, 0.42 s, 0.72 s, 0.92 s and 1.32 s. The turn takes 0.4 s and
    // ends with the shot; the barrel then rests on the target, turns back, and only at the end
    // calls the second function.
    Seconds(0.2f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(arm.IsAiming());
    Seconds(0.22f);
    EXPECT_EQ(calls, std::vector<std::string>{"shot"});
    ExpectAngle(Pointing(arm), Bearing(arm, {-6, 6, 0}), 1);
    Seconds(0.3f);  // the pause, still aimed
    ExpectAngle(Pointing(arm), Bearing(arm, {-6, 6, 0}), 1);
    Seconds(0.2f);
    EXPECT_EQ(calls, std::vector<std::string>{"shot"});  // turning back
    Seconds(0.4f);
    EXPECT_EQ(calls, (std::vector<std::string>{"shot", "walk on"}));
    ExpectAngle(arm.transform().localEulerAngles().z, 0);  // back where it started
}

TEST_F(AimingTest, TheAimLeadsByAimOffsetAndKeepsWithinItsConstraints) {
    PlayableElement& plane = MakePlane({-6, 5.5f, 0});
    AlignOnPlayer& arm = Spawn<AlignOnPlayer>("Test/Cannon", {0, 0, 0});
    arm.GetComponent<LookAtPlayer>()->SetEnabled(false);
    arm.SetActive(true);
    // Moves the aimed point along x: the plane is at -6, so the barrel must point at -5.
    arm.AimOffset = 1;
    arm.LookLerped(0.2f, {}, {}, 1, false);
    Seconds(0.25f);
    ExpectAngle(Pointing(arm), Bearing(arm, {-5, 5.5f, 0}), 1);

    // A barrel drawn pointing left raises towards the upper left by turning clockwise: local
    // angles 300 … 360 keep it between 0° and 60° above the horizon, so a plane nearly
    // overhead gets the barrel at 60°.
    plane.transform().SetPosition({-1, 10.5f, 0});
    arm.AimOffset = 0;
    arm.UseAngleConstrains = true;
    arm.MinLocalAngle = 300;
    arm.MaxLocalAngle = 360;
    // Seen from the barrel the plane lies at (-1, 10), a bearing of about 95.7. Less the shift of
    // 180 that is -84.3, or 275.7, which is below 300, so the turn ends at 300.
    arm.LookLerped(0.2f, {}, {}, 1, false);
    Seconds(0.25f);
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 300, 1e-3);
}

TEST_F(AimingTest, WithoutAPlaneBothCallbacksRunAtOnceAndOnAnInactiveObjectNeither) {
    AlignOnPlayer& arm = Spawn<AlignOnPlayer>("Test/Cannon", {0, 0, 0});
    std::vector<std::string> calls;
    // With nothing to aim at, both functions run inside this call and in their usual order, so a
    // unit waiting for the second one is not left standing. No frame passes before the check.
    arm.LookLerped(
        1, [&] { calls.push_back("shot"); }, [&] { calls.push_back("walk on"); }, 1, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"shot", "walk on"}));

    calls.clear();
    MakePlane({5, 5, 0});
    // Hides the fixture's own log and collects only what is written from here on.
    engine::LogCapture log;
    arm.gameObject().SetActive(false);
    arm.LookLerped(
        1, [&] { calls.push_back("shot"); }, [&] { calls.push_back("walk on"); }, 1, true);
    EXPECT_TRUE(log.Contains("Can't run routine on inactive object Barrel. Aborting"));
    // Time passes to show that the calls are dropped, not merely delayed. A plane exists now, so
    // the inactive object is the only reason.
    Seconds(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AimingTest, SwitchingTheAimerOffStopsTheCycleAndRestoresItsRotation) {
    MakePlane({-6, 6, 0});
    AlignOnPlayer& arm = Spawn<AlignOnPlayer>("Test/Cannon", {0, 0, 0});
    arm.GetComponent<LookAtPlayer>()->SetEnabled(false);
    arm.SetActive(true);
    int calls = 0;
    arm.LookLerped(
        0.4f, [&] { ++calls; }, [&] { ++calls; }, 1, true);
    Seconds(0.2f);
    // Halfway through the 0.4 s turn. The rotation has to be back within this call, as no frame
    // runs before it is compared.
    arm.SetActive(false);
    EXPECT_FLOAT_EQ(arm.transform().localEulerAngles().z, arm.InitialRotation);
    // Longer than the whole cycle, which with these arguments is over within 1.32 s.
    Seconds(2);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Skivra::testing
