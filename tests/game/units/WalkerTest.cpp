/*
 * Drives walking and shooting enemies through whole simulated frames and checks where they stand,
 * which way they face and when they fire. Units are built from JSON templates registered by the
 * fixture, set on a path by a scene tile, then switched on by hand the way coming into view would
 * do it. Most tests let a frame pass between spawning and switching on, because a walker turns
 * itself off when it starts. The level's clock matters too: a unit switched on in the first
 * seconds waits before its first aim or burst, so several tests let time pass beforehand to get
 * past that wait.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/units/SceneTile.h"
#include "game/units/ShooterAspect.h"
#include "game/units/Unit.h"
#include "game/units/UnitsTestKit.h"
#include "game/units/WalkerAspect.h"
#include "game/weapons/Gun.h"

namespace Skivra::testing {
namespace {

// Counts the bullets that leave a gun.
class ShotCounter : public engine::Component {
public:
    // One count shared by the bullets of every gun, so a test reads a total without knowing which
    // pooled bullet was used.
    static inline int Shots = 0;
    // Runs when a bullet is switched on, so a bullet that leaves the pool a second time counts
    // again.
    void OnEnable() override { ++Shots; }
};

// Soldiers on a flat path from x = 0 to x = 30 at y = 0.
class WalkerTest : public UnitsTest {
protected:
    WalkerTest() {
        engine::Registry::Register<ShotCounter>("ShotCounter");
        // A static outlives the fixture, so without this reset the shots of an earlier test in the
        // same process would be counted here.
        ShotCounter::Shots = 0;
        // Inactive in the template, so only a launch wakes a bullet.
        AddTemplate("Test/Bullet",
                    R"({"name": "Bullet", "layer": "EnemyProjectile", "active": false,
            "components": [{"type": "Rigidbody2D", "gravityScale": 0},
              {"type": "CircleCollider2D", "radius": 0.05, "isTrigger": true},
              {"type": "Projectile"}, {"type": "ShotCounter"}]})");
        // The gun fires along the arm's local -x, which is why the aim is shifted by 180 degrees.
        // The numbers set the timings checked below: an interval of 1 s, 0.2 s of aiming, and a
        // walk of 2 to either side at 1 unit a second.
        AddTemplate("Test/Soldier", R"({"name": "Soldier", "layer": "Enemy", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "Unit", "MaxHealth": 1},
            {"type": "WalkerAspect", "WalkRange": 2, "Speed": 1, "AimDuration": 0.2,
             "AlignOnPlayerInterval": 1, "Aimer": "#Arm:AlignOnPlayer",
             "ControlledGun": "#Arm:Gun", "WalkAnimator": "#:Animator"},
            {"type": "Animator", "parameters": [{"name": "Move", "type": "Bool"}],
             "states": [{"name": "Walk", "clip": {"length": 0.4}}]}],
          "children": [{"name": "Arm", "position": [0, 0.2, 0], "components": [
            {"type": "AlignOnPlayer", "AngleShift": 180},
            {"type": "Gun", "Cooldown": 1, "ProjecData": {"Prefab": "Test/Bullet", "Speed": 5,
             "Damage": 1}, "GunPoints": [{"TragetTransform": "#Arm",
             "LocalDitrection": [-1, 0]}]}]}]})");
        AddTemplate("Test/Shooter", R"({"name": "Shooter", "components": [{"type": "Unit"},
            {"type": "ShooterAspect", "enabled": false}],
          "children": [{"name": "Barrel", "components": [
            {"type": "Gun", "Cooldown": 1, "ProjecData": {"Prefab": "Test/Bullet", "Speed": 5}, "GunPoints": [{"TragetTransform": "#Barrel"}]}]}]})");
        // The path is 30 long and is sampled in fortieths, so units land on multiples of 0.75.
        AddTemplate("Test/Tile", R"({"name": "Tile", "components": [
            {"type": "SceneTile", "UseStaightLines": true, "PathPoints": ["#A", "#B"]}],
          "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [30, 0, 0]}]})");
    }

    SceneTile& Tile() {
        // Spawned at the first use, so a test that brings its own tile or level never has this one
        // beside it.
        if (!_tile) _tile = &Spawn<SceneTile>("Test/Tile");
        return *_tile;
    }
    WalkerAspect& Walker(float x) {
        // The walker ends up on a path sample and not exactly at x, so tests read its real
        // position back before measuring from it.
        SceneElement* unit = Tile().SpawnUnit(engine::Resources::Load("Test/Soldier"), {x, 0, 0});
        EXPECT_NE(unit, nullptr);
        return *unit->GetComponent<WalkerAspect>();
    }
    static float X(const WalkerAspect& w) { return w.transform().position().x; }

private:
    SceneTile* _tile = nullptr;
};

// At 1 unit a second the walker needs about 2 s to the first end and 4 s for each crossing after
// that. Twelve seconds therefore take it past both ends and through several turns.
TEST_F(WalkerTest, AWalkerPacesWithinItsRangeAndTurnsOnlyBeyondIt) {
    WalkerAspect& walker = Walker(10);
    walker.LookAtPlayer = false;  // no aim cycles in the way
    Frames(1);
    walker.SetActive(true);
    // Put on the path at the sample left of x = 10 (a fortieth of the 30 m path).
    const float start = walker.initialPosition().x;
    EXPECT_NEAR(start, 9.75f, 1e-4);
    EXPECT_NEAR(X(walker), start, 1e-4);
    float lo = start, hi = start;
    float sign = walker.SplineSpeed;
    for (int i = 0; i < 60 * 12; ++i) {
        // Taken before the frame runs, because the turn is decided from where the walker stood
        // then. After the frame it may already be on its way back.
        const float before = X(walker);
        Frames(1);
        lo = std::min(lo, X(walker));
        hi = std::max(hi, X(walker));
        if ((walker.SplineSpeed > 0) != (sign > 0)) {
            // A turn comes only once the walker is strictly beyond 2 from where it was put.
            EXPECT_GT(std::abs(before - start), 2.0f) << before;
            sign = walker.SplineSpeed;
        }
    }
    const float step = 1.0f / 60;
    EXPECT_GT(hi, start + 2);
    // Two steps of slack, about 0.033: one to get strictly past the limit and one for the frame in
    // which the turn is made.
    EXPECT_LE(hi, start + 2 + 2 * step);
    EXPECT_LT(lo, start - 2);
    EXPECT_GE(lo, start - 2 - 2 * step);
}

// The plane is to the right while the rest pose faces left, so a positive speed at the end shows
// that the cycle turned the walker.
TEST_F(WalkerTest, TheAimCycleStopsTurnsShootsOnceAndWalksOn) {
    MakePlane({20, 6, 0});
    WalkerAspect& walker = Walker(10);
    Seconds(5);  // past the start-up wait of a level's first seconds
    walker.SetActive(true);
    EXPECT_FALSE(walker.HasPendingDelay());
    ASSERT_TRUE(walker.alignTimer());
    EXPECT_TRUE(walker.alignTimer()->IsRunning());
    // The timer's length is rolled between half the interval and the whole of it, here 0.5 to 1 s,
    // so that walkers do not fire in step.
    EXPECT_GE(walker.alignTimer()->Duration, 0.5f);
    EXPECT_LE(walker.alignTimer()->Duration, 1.0f);

    int frame = 0, stopped = -1, shot = -1, resumed = -1;
    // Three seconds at most. The longest normal case is 1 s of interval and 0.9 s of cycle, about
    // 114 frames, so a walker that never resumes fails the test and does not hang it.
    while (frame < 180 && resumed < 0) {
        Frames(1);
        ++frame;
        if (stopped < 0 && !walker.IsMoving) stopped = frame;
        if (shot < 0 && ShotCounter::Shots > 0) shot = frame;
        if (stopped >= 0 && resumed < 0 && walker.IsMoving) resumed = frame;
    }
    ASSERT_GE(stopped, 0);
    // Frames are counted at 60 a second: an interval of 1 s is 60 frames, and one more lets the
    // timer's end be noticed. In the same way 0.2 s of aim is 12 frames and 0.9 s of cycle is 54.
    EXPECT_LE(stopped, 61);                 // within the rolled interval
    EXPECT_NEAR(shot - stopped, 12, 2);     // AimDuration 0.2
    EXPECT_NEAR(resumed - stopped, 54, 3);  // 0.2 aim + 0.5 pause + 0.2 back
    EXPECT_EQ(ShotCounter::Shots, 1);
    EXPECT_TRUE(walker.WalkAnimator->GetBool("Move"));
    // It faced the plane on its right for the shot, and walks that way on.
    EXPECT_GT(walker.SplineSpeed, 0);
    // The timer is started again once the walker moves on, which is what makes the cycle repeat.
    EXPECT_TRUE(walker.alignTimer()->IsRunning());
}

TEST_F(WalkerTest, EarlyInALevelTheFirstCycleWaitsAndASwitchOffCancelsTheWait) {
    MakePlane({20, 6, 0});
    WalkerAspect& walker = Walker(10);
    Frames(1);
    walker.SetActive(true);  // at 0 s: inside the interval + 4 s of the start
    EXPECT_TRUE(walker.HasPendingDelay());
    // The wait and the timer follow one another: the timer starts only when the wait is over.
    EXPECT_FALSE(walker.alignTimer()->IsRunning());

    walker.SetActive(false);  // off screen, or killed, inside the wait
    EXPECT_FALSE(walker.HasPendingDelay());
    // Longer than a leaked wait would need to show itself: up to 4 s of wait, 1 s of interval and
    // 0.2 s of aim make 5.2 s.
    Seconds(6);
    EXPECT_FALSE(walker.alignTimer()->IsRunning());
    EXPECT_EQ(ShotCounter::Shots, 0);

    WalkerAspect& other = Walker(20);
    Frames(1);
    other.SetActive(true);
    EXPECT_FALSE(other.HasPendingDelay());  // 6 s in: the cycle starts at once
    EXPECT_TRUE(other.alignTimer()->IsRunning());
}

TEST_F(WalkerTest, TheWaitEndsWithinFourSeconds) {
    WalkerAspect& walker = Walker(10);
    Frames(1);
    walker.SetActive(true);
    ASSERT_TRUE(walker.HasPendingDelay());
    // The wait is random but at most 4 s; the extra 0.05 s covers the frame that ends it.
    Seconds(4.05f);
    EXPECT_FALSE(walker.HasPendingDelay());
    EXPECT_TRUE(walker.alignTimer()->IsRunning());
}

TEST_F(WalkerTest, SwitchedOffAWalkerStandsInItsRestPoseFacingLeft) {
    WalkerAspect& walker = Walker(10);
    Seconds(5);
    walker.SetActive(true);
    // Turned right first, so that facing left afterwards must come from the switch-off and not
    // from the way it happened to be walking.
    walker.SetDirection(1);
    Frames(10);
    const float x = X(walker);
    walker.SetActive(false);
    EXPECT_LT(walker.SplineSpeed, 0);
    EXPECT_FALSE(walker.IsMoving);
    EXPECT_FALSE(walker.WalkAnimator->GetBool("Move"));
    EXPECT_FALSE(walker.alignTimer()->IsRunning());
    Frames(30);
    // Compared exactly: a walker that is off must not move at all, not even by a rounding error.
    EXPECT_EQ(X(walker), x);
}

// The template's interval of 1 is multiplied by the level's 2.5. The timer is then rolled from
// half to the whole of the result, 1.25 to 2.5 s.
TEST_F(WalkerTest, TheIntervalTakesTheLevelsFactorAtStart) {
    LoadLevel(R"({"template": "Test/Tile", "name": "Tile"})",
              R"({"AlignOnPlayerInterval": 2.5, "PlaneInitialPosition": [0, 8, 0]})");
    Frames(1);
    auto* tile = engine::FindObjectOfType<SceneTile>();
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(GameMaster::Plane(), nullptr);
    SceneElement* unit = tile->SpawnUnit(engine::Resources::Load("Test/Soldier"), {10, 0, 0});
    auto* walker = unit->GetComponent<WalkerAspect>();
    // The factor is applied when the walker starts, so this frame must pass before the interval is
    // read.
    Frames(1);
    EXPECT_FLOAT_EQ(walker->AlignOnPlayerInterval, 2.5f);
    EXPECT_FALSE(walker->enabled());  // off until it is seen
    Seconds(6);
    walker->SetActive(true);
    EXPECT_GE(walker->alignTimer()->Duration, 1.25f);
    EXPECT_LE(walker->alignTimer()->Duration, 2.5f);
}

// Starting normally turns a walker off. Here it was switched on before its start ran, and the
// start must not undo that, or a unit spawned in view would stand still.
TEST_F(WalkerTest, AWalkerSeenBeforeItsStartStaysActive) {
    WalkerAspect& walker = Walker(10);
    walker.SetActive(true);  // in view the frame it was spawned
    Frames(2);
    EXPECT_TRUE(walker.enabled());
    EXPECT_TRUE(walker.IsMoving);
}

// Both path points coincide, so a speed scaled by the path's length has nothing to divide by. The
// exact comparisons also catch a NaN, which is equal to nothing.
TEST_F(WalkerTest, APathOfNoLengthLeavesTheWalkerStanding) {
    AddTemplate("Test/Dot", R"({"name": "Dot", "components": [
        {"type": "SceneTile", "PathPoints": ["#A", "#B"]}],
      "children": [{"name": "A", "position": [5, 1, 0]}, {"name": "B", "position": [5, 1, 0]}]})");
    SceneTile& dot = Spawn<SceneTile>("Test/Dot");
    SceneElement* unit = dot.SpawnUnit(engine::Resources::Load("Test/Soldier"), dot.Spline, 0.5f);
    ASSERT_NE(unit, nullptr);
    auto* walker = unit->GetComponent<WalkerAspect>();
    walker->LookAtPlayer = false;
    Frames(1);
    walker->SetActive(true);
    Seconds(2);
    EXPECT_EQ(walker->SplineSpeed, 0);
    EXPECT_EQ(unit->transform().position(), (engine::Vector3{5, 1, 0}));
}

TEST_F(WalkerTest, OnASlopeALookOnPathWalkerTiltsWithTheGroundEitherWay) {
    AddTemplate("Test/Slope", R"({"name": "Slope", "components": [
        {"type": "SceneTile", "UseStaightLines": true, "PathPoints": ["#A", "#B"]}],
      "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [10, 10, 0]}]})");
    SceneTile& slope = Spawn<SceneTile>("Test/Slope");
    SceneElement* unit =
        slope.SpawnUnit(engine::Resources::Load("Test/Soldier"), slope.Spline, 0.5f);
    auto* walker = unit->GetComponent<WalkerAspect>();
    walker->LookAtPlayer = false;
    walker->LookOnPath = true;
    Frames(1);
    walker->SetActive(true);
    for (float sign : {-1.0f, 1.0f}) {
        walker->SetDirection(sign);
        Frames(5);
        // The soldier is drawn facing left, so scale 1 means left and -1 means right. Turning is
        // done by mirroring alone, and the tilt stays at the slope's 45 degrees both ways.
        EXPECT_EQ(unit->transform().localScale().x, -sign);  // faces the way it goes
        EXPECT_NEAR(engine::Mathf::DeltaAngle(unit->transform().localEulerAngles().z, 45), 0, 0.1f);
    }
}

class ShooterTest : public WalkerTest {};

// The wait depends on the level's age and not on the shooter's: switched on at 2 s the first one
// waits, while one spawned at 10 s fires at once.
TEST_F(ShooterTest, EarlyInALevelTheFirstBurstWaitsUpToFourSecondsLaterItFiresAtOnce) {
    ShooterAspect& early = Spawn<ShooterAspect>("Test/Shooter");
    Seconds(2);
    early.SetActive(true);
    EXPECT_TRUE(early.HasPendingFire());
    EXPECT_FALSE(early.TargetGun->IsActive);
    Seconds(4);
    EXPECT_FALSE(early.HasPendingFire());
    EXPECT_TRUE(early.TargetGun->IsActive);

    Seconds(4);  // 10 s in
    ShooterAspect& late = Spawn<ShooterAspect>("Test/Shooter");
    late.SetActive(true);
    EXPECT_TRUE(late.TargetGun->IsActive);
    late.SetActive(false);
    EXPECT_FALSE(late.TargetGun->IsActive);
}

TEST_F(ShooterTest, AUnitKilledInsideTheWaitFiresAgainWhenThePoolBringsItBack) {
    auto* shooter = PoolManager::Get<ShooterAspect>(engine::Resources::Load("Test/Shooter"),
                                                    PoolManager::Container::None, true, false);
    Frames(1);
    shooter->SetActive(true);
    ASSERT_TRUE(shooter->HasPendingFire());
    // Killing sends the unit back to the pool without destroying it, so a pending shot would
    // outlive the kill unless switching off cancels it.
    shooter->GetComponent<Unit>()->Kill();  // back to the pool inside the wait
    EXPECT_FALSE(shooter->HasPendingFire());
    Seconds(5);
    EXPECT_FALSE(shooter->TargetGun->IsActive);  // the old wait did not fire the pooled gun

    // The pool made two and serves the oldest first: the other one, then this one again.
    PoolManager::Get(engine::Resources::Load("Test/Shooter"), PoolManager::Container::None, true,
                     false);
    auto* again = PoolManager::Get<ShooterAspect>(engine::Resources::Load("Test/Shooter"),
                                                  PoolManager::Container::None, true, false);
    ASSERT_EQ(again, shooter);
    // The same object is used again with the level now past its first seconds. A flag left over
    // from the cancelled wait would keep its gun silent here.
    again->SetActive(true);  // 5 s in: at once
    EXPECT_TRUE(again->TargetGun->IsActive);
    Seconds(0.5f);
    EXPECT_GT(ShotCounter::Shots, 0);
}

}  // namespace
}  // namespace Skivra::testing
