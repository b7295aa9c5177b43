/*
 * Exercises the player's plane, from the figures computed on idle templates to flight, fuel,
 * damage, consumables, weapons, sound and death. Tests set the save data and difficulty first and
 * spawn afterwards, because a plane takes its upgrades when it starts. They then steer with LookAt
 * or call a command, let frames or seconds pass so that physics runs, and read state or the events
 * collected from signals. Figures are mostly compared with the untouched template, so changing a
 * template's values does not break them, while changing an upgrade step or a scale does.
 */
#include <cmath>
#include <string>
#include <vector>

#include <filesystem>
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameTestKit.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/elements/DeactivationTimer.h"
#include "game/elements/LevelHooks.h"
#include "game/elements/PoolTimer.h"
#include "game/foundation/Enum.h"
#include "game/foundation/SignalProvider.h"
#include "game/plane/Accelerator.h"
#include "game/plane/Airplane.h"
#include "game/plane/BombLash.h"
#include "game/plane/SkinHelper.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Projectile.h"

namespace Skivra::testing {
namespace {

using BrimoLib::Extensions::Enum;

std::string PathOf(PlaneType type) {
    return "Planes/" + Enum<PlaneType>::ToString(type);
}

// Saves the static debug hook around each test. One test replaces it with a function that returns
// true, and if that stayed in place, planes in later tests would start immortal and survive hits
// meant to kill them.
class AirplaneTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        _debugMode = LevelHooks::IsDebugMode;
    }
    void TearDown() override {
        LevelHooks::IsDebugMode = _debugMode;
        PlayTest::TearDown();
    }
    std::function<bool()> _debugMode;
    // A plane of a real template at (0, 5), flying right.
    Airplane& Spawn(PlaneType type = PlaneType::Plane1, engine::Vector3 at = {0, 5, 0}) {
        engine::GameObject* go = engine::Instantiate(Load(PathOf(type)), at);
        return *go->GetComponent<Airplane>();
    }
    // Returns the component inside the loaded template, not a copy in the world. Its fields
    // therefore hold the values from the file, without upgrades or difficulty, which makes it the
    // baseline for spawned planes. The reference is good only while the template stays loaded.
    static const Airplane& TemplateOf(PlaneType type) {
        return *Load(PathOf(type)).root().GetComponent<Airplane>();
    }
};

// What the hangar shows of every plane, at each upgrade level, from templates that never ran.
TEST_F(AirplaneTest, TheHangarsFiguresFollowTheUpgradeScalesForEveryPlane) {
    // Two difficulties are enough to show which figures depend on it: the gun and rocket damage
    // carry the factor s, while armour, fuel, speed, turning and the bomb figures must come out
    // the same in both passes.
    for (DifficultyLevel difficulty : {DifficultyLevel::Normal, DifficultyLevel::Easy}) {
        UserSettings::Instance().Difficulty = difficulty;
        const float s = GameSettings::GetPlayerDamageScale(difficulty);
        for (PlaneType type : Enum<PlaneType>::GetEnumValues()) {
            const Airplane& plane = TemplateOf(type);
            const Gun& gun = *plane.MachineGun;
            // The argument true includes inactive children, so a bay that is switched off in the
            // template is still found.
            const BombLash* bay = plane.GetComponentInChildren<BombLash>(true);
            ASSERT_NE(bay, nullptr) << "every plane has a bay";
            const bool rockets = static_cast<bool>(plane.RocketGun);
            const auto& noRockets = GameSettings::PlanesWithoutRockets();
            // A plane has a rocket gun exactly when the settings do not list it as rocketless, so
            // the template and the list must be changed together.
            EXPECT_EQ(rockets,
                      std::find(noRockets.begin(), noRockets.end(), type) == noRockets.end())
                << Enum<PlaneType>::ToString(type);
            for (int L = 0; L <= GameSettings::MaxUpgradeLevel; ++L) {
                const float l = static_cast<float>(L);
                auto at = [&](PlaneProperty p) { return plane.PropertyToValue(p, L); };
                const std::string what =
                    Enum<PlaneType>::ToString(type) + " level " + std::to_string(L);
                // Armour and fuel grow by a share of the base value, the others by a fixed step
                // per level. At level 2 armour is MaxHealth * 3.4 and fuel MaxFuel * 2.4, while
                // speed is only MaxSpeed + 1.
                EXPECT_FLOAT_EQ(at(PlaneProperty::Armor), plane.MaxHealth * (1 + 1.2f * l)) << what;
                EXPECT_FLOAT_EQ(at(PlaneProperty::Fuel), plane.MaxFuel * (1 + 0.7f * l)) << what;
                EXPECT_FLOAT_EQ(at(PlaneProperty::Speed), plane.MaxSpeed + 0.5f * l) << what;
                EXPECT_FLOAT_EQ(at(PlaneProperty::Maneuverability), plane.RotateSpeed + 0.1f * l)
                    << what;
                EXPECT_FLOAT_EQ(at(PlaneProperty::BombDamage), bay->DamageModificator + 0.2f * l)
                    << what;
                // This figure is a cooldown, so an upgrade lowers it. A template with a short
                // cooldown could reach zero at the top level, which the next check rules out: with
                // a base of 2, for example, level 6 would still give 0.2 but level 7 would not
                // pass.
                EXPECT_FLOAT_EQ(at(PlaneProperty::BombAttackSpeed), bay->BombCooldown - 0.3f * l)
                    << what;
                EXPECT_GT(at(PlaneProperty::BombAttackSpeed), 0) << what;
                // The difficulty scales only the base damage; the 0.1 per level is added
                // afterwards, unscaled. With s at 0.5, a base of 2 and level 3 the result would be
                // 1.3, not 1.15.
                EXPECT_FLOAT_EQ(at(PlaneProperty::MachinegunDamage),
                                s * gun.ProjecData.Damage + 0.1f * l)
                    << what;
                const float rocket =
                    rockets ? s * plane.RocketGun->ProjecData.Damage + 0.1f * l : 0;
                EXPECT_FLOAT_EQ(at(PlaneProperty::RocketDamage), rocket) << what;
                // The Easy bonus multiplies the armour at play time, so the limit is checked on
                // the product and not on the hangar's figure alone.
                EXPECT_LT(at(PlaneProperty::Armor) *
                              GameSettings::GetAirplaneHpBonus(DifficultyLevel::Easy),
                          100000)
                    << "the ground stays lethal";
                EXPECT_LT(plane.BaseSpeed, plane.MaxSpeed);
                // Turn speed times the physics step is the fraction of the remaining angle turned
                // in one step. Above 1 the nose would swing past its target.
                EXPECT_LE(at(PlaneProperty::Maneuverability) * engine::Time::fixedDeltaTime(), 1);
            }
        }
    }
}

TEST_F(AirplaneTest, ATemplateWithoutItsBayFieldFindsTheBayAmongItsChildren) {
    // The glider has a bay child but no field pointing to it. DamageModificator is left out as
    // well, so the 1.2 expected at level 1 is a default of 1 plus 0.2, and the cooldown at level 2
    // is 2 - 2 * 0.3 = 1.4.
    AddTemplate("Test/Glider", R"({"name": "Glider", "components": [{"type": "Airplane"}],
        "children": [{"name": "Bay", "components": [{"type": "BombLash", "BombCooldown": 2}]}]})");
    const Airplane& glider = *Load("Test/Glider").root().GetComponent<Airplane>();
    EXPECT_EQ(glider.BombLash, nullptr);
    EXPECT_FLOAT_EQ(glider.PropertyToValue(PlaneProperty::BombAttackSpeed, 2), 1.4f);
    EXPECT_FLOAT_EQ(glider.PropertyToValue(PlaneProperty::BombDamage, 1), 1.2f);
    EXPECT_EQ(glider.PropertyToValue(PlaneProperty::RocketDamage, 2), 0) << "no rocket gun";
    // The lookup must not store what it found, since the object asked is the shared template.
    EXPECT_EQ(glider.BombLash, nullptr) << "read only";
}

TEST_F(AirplaneTest, EveryShotTemplateHasALifetime) {
    // Walks the asset directory instead of a fixed list, so a newly added shot is checked without
    // touching this test. The stem drops the extension, because resource paths are written without
    // it.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(engine::Resources::assetDir()) / "resources/Projectiles")) {
        const std::string path = "Projectiles/" + entry.path().stem().string();
        const engine::GameObject& root = Load(path).root();
        EXPECT_NE(root.GetComponent<Projectile>(), nullptr) << path;
        // Either timer will do: one deactivates the shot, the other belongs to pooled ones.
        const bool timed = root.GetComponent<DeactivationTimer>() || root.GetComponent<PoolTimer>();
        EXPECT_TRUE(timed) << path << " would fly for ever when it meets nothing";
    }
}

TEST_F(AirplaneTest, APlaneStartsFromTheSelectedUpgradesAndTheDifficulty) {
    // The upgrades go into the save before Spawn, as the plane reads them when it starts. One
    // armour level gives the factor 1 + 1.2 = 2.2, and two bomb speed levels take 2 * 0.3 = 0.6
    // off the cooldown.
    SaveData& save = SaveData::Instance();
    PlaneData& data = *save.GetSelectedPlaneData();
    data.AddUpgradeValue(PlaneProperty::Armor);
    data.AddUpgradeValue(PlaneProperty::BombAttackSpeed);
    data.AddUpgradeValue(PlaneProperty::BombAttackSpeed);
    data.AddUpgradeValue(PlaneProperty::MachinegunDamage);
    UserSettings::Instance().Difficulty = DifficultyLevel::Hard;
    std::vector<float> fuel;
    Airplane& plane = Spawn();
    const Airplane& original = TemplateOf(PlaneType::Plane1);
    EXPECT_FLOAT_EQ(plane.NormalMaxHealth(), original.MaxHealth * 2.2f);
    // The factor 1.0 is what Hard leaves of the normal armour, so here the two maxima are equal.
    // Hard also leaves the gun's base damage unscaled, and only the upgrade's 0.1 is added below.
    EXPECT_FLOAT_EQ(plane.MaxHealth, original.MaxHealth * 2.2f * 1.0f);
    EXPECT_FLOAT_EQ(plane.Health, plane.MaxHealth);
    EXPECT_FLOAT_EQ(plane.Fuel(), plane.MaxFuel);
    EXPECT_FLOAT_EQ(plane.BombLash->BombCooldown, original.BombLash->BombCooldown - 0.6f);
    EXPECT_FLOAT_EQ(plane.MachineGun->ProjecData.Damage,
                    original.MachineGun->ProjecData.Damage + 0.1f);
    EXPECT_FALSE(plane.SmokeTrail()->isPlaying());
    ASSERT_NE(plane.GetAccelerator()->EngineSound(), nullptr);
    EXPECT_TRUE(plane.GetAccelerator()->EngineSound()->loop);

    // Enabled again, it does not add its upgrades and difficulty a second time.
    plane.gameObject().SetActive(false);
    plane.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(plane.MaxHealth, original.MaxHealth * 2.2f);
    EXPECT_FLOAT_EQ(plane.MachineGun->ProjecData.Damage,
                    original.MachineGun->ProjecData.Damage + 0.1f);
    int trails = 0;
    // Inactive children are searched too, so a second trail made on re-enabling would be counted
    // even if it were hidden. Each name match adds one to the sum.
    for (auto* p : plane.GetComponentsInChildren<engine::ParticleSystem>(true))
        trails += p->gameObject().name() == "SmokeTrail";
    EXPECT_EQ(trails, 1);
}

TEST_F(AirplaneTest, TheBoostRunsTheSpeedUpToTopAndBack) {
    Airplane& plane = Spawn();
    plane.BaseSpeed = 5;
    plane.MaxSpeed = 10;
    plane.MaxFuel = 100;
    plane.RestoreFuel();
    Accelerator& boost = *plane.GetAccelerator();
    // The curve rises from 0 to 10 over four seconds and its value is added to BaseSpeed. Only 5
    // is needed to reach MaxSpeed, and the symmetric curve gives that at its middle, after two
    // seconds. The waits below sit just before and just after that moment.
    boost.CurveDuration = 4;
    boost.AccelerationCurve = engine::AnimationCurve::EaseInOut(0, 0, 4, 10);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(plane.Speed, 5);
    plane.SetAccelerationActive(true);
    Seconds(1);
    EXPECT_GT(plane.Speed, 5);
    EXPECT_LT(plane.Speed, 10);
    // One second of boost was run up, so one second is needed to run it down: after 0.9 s the
    // speed is still above cruise, after 1.05 s it is back.
    plane.SetAccelerationActive(false);
    // The progress runs back a physics step at a time: cruise speed a second later.
    Seconds(0.9f);
    EXPECT_GT(plane.Speed, 5);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(plane.Speed, 5);

    plane.SetAccelerationActive(true);
    Seconds(1.9f);
    EXPECT_LT(plane.Speed, 10);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(plane.Speed, 10) << "top speed once the curve reaches MaxSpeed - BaseSpeed";
    // The curve goes on to 10, which would mean a speed of 15, so this wait shows that the speed
    // is held at MaxSpeed. It also runs the four-second curve out, which is why the progress is 1
    // at the end.
    Seconds(3);
    EXPECT_FLOAT_EQ(plane.Speed, 10);
    // The body's velocity follows the nose, whatever way it points: the unit vector to the right
    // of the plane times the speed.
    const engine::Vector2 v = plane.CachedRigidbody()->velocity();
    const engine::Vector3 nose = plane.transform().right();
    EXPECT_NEAR(v.x, nose.x * 10, 1e-3);
    EXPECT_NEAR(v.y, nose.y * 10, 1e-3);
    EXPECT_FLOAT_EQ(plane.AccelerationProgress(), 1);
}

TEST_F(AirplaneTest, FuelBurnsOnlyWhileBoostingAndAnEmptyTankEndsTheBoost) {
    Airplane& plane = Spawn();
    std::vector<float> signalled;
    engine::Connection c =
        plane.OnFuelChangedSignal.Connect([&](float f) { signalled.push_back(f); });
    const float full = plane.MaxFuel;
    Seconds(2);
    EXPECT_FLOAT_EQ(plane.Fuel(), full);
    // No signal at all, not just an unchanged value: listeners are not called each step while
    // cruising.
    EXPECT_TRUE(signalled.empty()) << "no fuel written without the boost";
    plane.SetAccelerationActive(true);
    Seconds(1);
    EXPECT_NEAR(plane.Fuel(), full - 1 * plane.FuelConsumption, 0.03f);
    EXPECT_FALSE(signalled.empty());
    plane.SetAccelerationActive(false);
    const float left = plane.Fuel();
    Seconds(1);
    EXPECT_FLOAT_EQ(plane.Fuel(), left);

    plane.SetAccelerationActive(true);
    // The wait counts on a consumption of about one unit a second or more. With a template that
    // burns more slowly the tank would not be empty yet and the checks below would fail.
    Seconds(left + 0.2f);
    EXPECT_EQ(plane.Fuel(), 0);
    EXPECT_FALSE(plane.IsAccelerationActive());
    plane.SetAccelerationActive(true);
    EXPECT_FALSE(plane.IsAccelerationActive()) << "no boost on an empty tank";
    // The speed does not drop at once when the tank runs dry. It runs back down the curve, so the
    // wait has to cover the whole way to cruise.
    Seconds(4);
    EXPECT_FLOAT_EQ(plane.Speed, plane.BaseSpeed) << "cruising on, at cruise speed";
}

TEST_F(AirplaneTest, TheCeilingHoldsAClimbingPlane) {
    Airplane& plane = Spawn(PlaneType::Plane3, {0, 10, 0});
    for (int f = 0; f < 240; ++f) {
        const engine::Vector3 p = plane.transform().position();
        // The target is moved along with the plane, always ten units above it, so the stick keeps
        // asking for a climb during all four seconds.
        plane.LookAt({p.x, p.y + 10});
        Frames(1);
        // The plane may pass the ceiling by what it covers in one frame at top speed, and no more.
        EXPECT_LE(plane.transform().position().y, plane.MaxHeight + plane.MaxSpeed / 60) << f;
    }
    EXPECT_NEAR(plane.transform().position().y, plane.MaxHeight, plane.MaxSpeed / 50);
    EXPECT_NEAR(plane.transform().rotationZ(), 90, 1) << "it keeps its heading";
    EXPECT_FLOAT_EQ(plane.Speed, plane.BaseSpeed);
}

// Past a level's end the plane turns back by itself, over the top, while the stick still
// points out; it never gets further than the room the turn needs, and the controls steer
// again once it is back inside.
TEST_F(AirplaneTest, ThePlaneTurnsBackAtTheLevelsEnds) {
    // The heading is in degrees: 0 flies right, 180 left. The dive to the left is therefore 220,
    // forty degrees past level, just as -40 is the dive to the right.
    struct Case {
        const char* name;
        float x, heading;
    };
    constexpr float left = 0, right = 40;
    for (const Case& c : {Case{"right end, level", 37, 0}, Case{"right end, diving", 37, -40},
                          Case{"right end, climbing", 37, 40}, Case{"left end, level", 3, 180},
                          Case{"left end, diving", 3, 220}}) {
        SCOPED_TRACE(c.name);
        Airplane& plane =
            *engine::Instantiate(Load(PathOf(PlaneType::Plane3)), {c.x, 5, 0}, c.heading)
                 ->GetComponent<Airplane>();
        plane.SetLevelEnds(left, right);
        // The sign of the end under test lets the same checks serve both sides. With the right end
        // at 40, x = 41 gives 1 unit past; with the left end at 0, x = -1 also gives (-1 - 0) * -1
        // = 1.
        const float out = c.x > (left + right) / 2 ? 1.0f : -1.0f;
        const float end = out > 0 ? right : left;
        float furthest = 0, lowest = 5;
        int returns = 0;
        bool wasPast = false;
        for (int f = 0; f < 8 * 60; ++f) {
            const engine::Vector3 p = plane.transform().position();
            plane.LookAt({p.x + out * 100, p.y});  // the stick held towards the end
            Frames(1);
            const engine::Vector3 now = plane.transform().position();
            furthest = std::max(furthest, (now.x - end) * out);
            // Height is recorded only beyond the end, so the dive towards it does not count as
            // part of the turn.
            if (plane.IsPastAnEnd()) lowest = std::min(lowest, now.y);
            // A return is the frame in which the plane goes from past the end to inside. A second
            // one can only come if the held stick took it out again, which shows that control was
            // given back after the first.
            if (wasPast && !plane.IsPastAnEnd()) ++returns;
            wasPast = plane.IsPastAnEnd();
        }
        EXPECT_GT(furthest, 0) << "it reached the end";
        EXPECT_LE(furthest, Airplane::TurnRoom + 0.01f);
        EXPECT_GE(returns, 2) << "it came back every time the stick took it out";
        // A diving plane crosses the end lower than it started; the turn itself climbs.
        EXPECT_GT(lowest, c.heading == -40 || c.heading == 220 ? 2.5f : 4.9f);
        // The cases share one world, so the finished plane is switched off before the next one is
        // made.
        plane.gameObject().SetActive(false);
    }
}

TEST_F(AirplaneTest, TheNoseTurnsAFractionOfTheRemainingAngleEachStep) {
    Airplane& plane = Spawn();
    // 10 times the step of 0.02 s set below is 0.2, so each step leaves 80 percent of the angle:
    // 90, 72, 57.6 and so on.
    plane.RotateSpeed = 10;
    Frames(1);
    // Target straight up from the plane: 90 degrees to turn; a fifth of what is left per step.
    float remaining = 90;
    for (int step = 0; step < 4; ++step) {
        const engine::Vector3 p = plane.transform().position();
        plane.LookAt({p.x, p.y + 100});
        app->world().clock().fixedDeltaTime = 0.02f;
        Frames(1);
        // A 1/60 s frame may hold no physics step: turn only when one ran.
        const float now = 90 - plane.transform().rotationZ();
        if (std::fabs(now - remaining) < 1e-3) continue;
        EXPECT_NEAR(now, remaining * 0.8f, 1.5f) << step;
        remaining = now;
    }
    // The loop skips frames without a turn, so it could pass without testing anything. In that
    // case the remainder would still be 90 and fail here.
    EXPECT_LT(remaining, 90 * 0.8f);
}

TEST_F(AirplaneTest, TheGroundKillsThePlane) {
    MakeGround(0);
    Airplane& plane = Spawn(PlaneType::Plane11, {0, 2, 0});
    int kills = 0;
    engine::Connection c = plane.OnKillSignal.Connect([&](PlayableElement&) { ++kills; });
    // Stops once the crash has switched the plane off; the three seconds are only the limit for
    // reaching the ground.
    for (int f = 0; f < 180 && plane.gameObject().activeSelf(); ++f) {
        const engine::Vector3 p = plane.transform().position();
        plane.LookAt({p.x + 1, p.y - 10});
        Frames(1);
    }
    EXPECT_FALSE(plane.gameObject().activeSelf());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(plane.Health, 0);
}

TEST_F(AirplaneTest, ConsumablesSpendOneItemSaveSignalAndFill) {
    Airplane& plane = Spawn();
    SaveData& save = SaveData::Instance();
    std::vector<std::string> events;
    // Each entry holds the number of saves requested at the moment of the signal. That makes the
    // order visible: a count already one higher means the save was requested before the listeners
    // heard of the new stock.
    engine::Connection a = save.OnRepairsChangedSignal.Connect([&](int n) {
        events.push_back("repairs " + std::to_string(n) + " saved " +
                         std::to_string(SaveData::SavesRequested()));
    });
    engine::Connection b = save.OnFuelChangedSignal.Connect([&](int n) {
        events.push_back("fuel items " + std::to_string(n) + " saved " +
                         std::to_string(SaveData::SavesRequested()));
    });
    engine::Connection d = plane.OnHealthChangedSignal.Connect(
        [&](float h) { events.push_back("health " + std::to_string(static_cast<int>(h))); });
    engine::Connection e = plane.OnFuelChangedSignal.Connect([&](float f) {
        events.push_back("fuel " + std::to_string(static_cast<int>(std::round(f))));
    });

    // Full armour and tank: nothing spent.
    plane.UseRepair();
    plane.UseFuelRestoration();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(save.Repairs, 5);

    plane.SetHealth(3);
    plane.Hit(0);  // a hit: the smoke trail starts below half
    EXPECT_TRUE(plane.SmokeTrail()->isPlaying());
    // SetHealth and Hit have signalled as well, so the list is emptied to leave only what the
    // repair causes. The save count is taken here as the base for both consumables.
    events.clear();
    const auto saves = SaveData::SavesRequested();
    plane.UseRepair();
    const int max = static_cast<int>(plane.MaxHealth);
    // The full sequence is compared, so an extra signal or a changed order fails too: first the
    // stock falls from 5 to 4 with the save requested, then the health is filled to the maximum.
    EXPECT_EQ(events, (std::vector<std::string>{"repairs 4 saved " + std::to_string(saves + 1),
                                                "health " + std::to_string(max)}));
    EXPECT_FALSE(plane.SmokeTrail()->isPlaying());

    events.clear();
    plane.SetFuel(1);
    events.clear();
    plane.UseFuelRestoration();
    // Two saves above the base: one from the repair before, one from this fuel item.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "fuel items 4 saved " + std::to_string(saves + 2),
                          "fuel " + std::to_string(static_cast<int>(plane.MaxFuel))}));

    // No items left: nothing happens.
    save.Repairs = 0;
    // The health is low again, so the repair would be useful and only the empty stock can be what
    // stops it.
    plane.SetHealth(1);
    events.clear();
    plane.UseRepair();
    EXPECT_TRUE(events.empty());
}

TEST_F(AirplaneTest, ADownedPlaneSpendsNothing) {
    MakeGround(0);
    // Placed just above the ground so that it crashes within three frames. The assertion matters,
    // since with a living plane the unchanged stocks below would mean something else.
    Airplane& plane = Spawn(PlaneType::Plane1, {0, 0.2f, 0});
    Frames(3);
    ASSERT_FALSE(plane.gameObject().activeSelf());
    SaveData& save = SaveData::Instance();
    save.BombsAmount[BombType::Bomb1] = 3;
    plane.UseRepair();
    plane.UseFuelRestoration();
    plane.DropBomb(BombType::Bomb1);
    plane.BombLash->DropBomb(BombType::Bomb1);  // the keyboard's direct drop has no alive check
    EXPECT_EQ(save.Repairs, 5);
    EXPECT_EQ(save.Fuel, 5);
    EXPECT_EQ(save.BombsAmount[BombType::Bomb1], 3);
    EXPECT_FALSE(plane.IsAlive());
}

TEST_F(AirplaneTest, HitsShakeTheScreenByTheirSizeAndSmokeBelowHalfHealth) {
    Airplane& plane = Spawn();
    // With these values a hit of 1 shakes by 1 * 0.05 = 0.05, while a hit of 10 would give 0.5 and
    // is held at 0.1. The hit of 0.5 lies under the threshold.
    plane.DamageShakeThreshold = 1;
    plane.DamageShakeMagnitudeScale = 0.05f;
    plane.DamageShakeDuration = 1;
    plane.DamageShakeMaxMagnitude = 0.1f;
    std::vector<std::pair<float, float>> shakes;
    engine::Connection c =
        SignalProvider::ShakeUISignal.Connect([&](float m, float d) { shakes.emplace_back(m, d); });
    int signals = 0;
    engine::Connection h = plane.OnHealthChangedSignal.Connect([&](float) { ++signals; });
    plane.MaxHealth = 100;
    plane.SetHealth(100);
    // Setting the health above has signalled already, so the count starts again for the hit.
    signals = 0;
    plane.Hit(0.5f);
    EXPECT_TRUE(shakes.empty());
    EXPECT_EQ(signals, 2) << "the base's signal, then the plane's own";
    // Exactly on the threshold, which counts as enough for a shake.
    plane.Hit(1);
    plane.Hit(10);
    ASSERT_EQ(shakes.size(), 2u);
    EXPECT_FLOAT_EQ(shakes[0].first, 0.05f);
    EXPECT_FLOAT_EQ(shakes[1].first, 0.1f) << "capped";
    EXPECT_FLOAT_EQ(shakes[1].second, 1);
    // 100 - 0.5 - 1 - 10 leaves 88.5, still above half.
    EXPECT_FALSE(plane.SmokeTrail()->isPlaying());
    plane.Hit(40);  // 48.5 left
    EXPECT_TRUE(plane.SmokeTrail()->isPlaying());
    plane.ApplyDifficulty(100);  // health ratio up: the trail stays
    EXPECT_TRUE(plane.SmokeTrail()->isPlaying());
}

TEST_F(AirplaneTest, ADifficultyChangeNeverRaisesTheArmour) {
    Airplane& plane = Spawn();
    const float normal = plane.NormalMaxHealth();
    plane.ApplyDifficulty(6);
    EXPECT_FLOAT_EQ(plane.MaxHealth, normal * 6);
    // The maximum went up to six times normal, but the health stays at the 1.5 times normal the
    // plane had from its start. Otherwise changing the difficulty in flight would work as a
    // repair.
    EXPECT_FLOAT_EQ(plane.Health, normal * 1.5f);
    plane.ApplyDifficulty(0.5f);
    // Downwards the health does follow: it was above the new maximum and is cut to it.
    EXPECT_FLOAT_EQ(plane.Health, normal * 0.5f);
}

TEST_F(AirplaneTest, EachTierHasItsEngineWhoseHumRisesWithTheBoost) {
    struct Case {
        PlaneType type;
        const char* clip;
        float topPitch;  // at the end of the boost curve
    };
    // Two planes stand for each engine clip, so a template that was given the wrong tier's sound
    // shows up by its path.
    for (const Case& c : {Case{PlaneType::Plane1, "Effects/EngineLoop", 1.5f},
                          Case{PlaneType::Plane4, "Effects/EngineLoop", 1.5f},
                          Case{PlaneType::Plane5, "Effects/EngineFighter", 1.4f},
                          Case{PlaneType::Plane8, "Effects/EngineFighter", 1.4f},
                          Case{PlaneType::Plane9, "Effects/EngineHeavy", 1.3f},
                          Case{PlaneType::Plane11, "Effects/EngineHeavy", 1.3f}}) {
        SCOPED_TRACE(c.clip);
        Airplane& plane = Spawn(c.type);
        // Enough fuel for the whole curve; an empty tank would end the boost and let the pitch
        // fall before it is measured.
        plane.MaxFuel = 100;
        plane.RestoreFuel();
        engine::AudioSource* hum = plane.GetAccelerator()->EngineSound();
        ASSERT_NE(hum, nullptr);
        ASSERT_TRUE(hum->clip);
        EXPECT_EQ(hum->clip->path(), c.clip);
        Seconds(0.2f);
        EXPECT_TRUE(hum->isPlaying());
        EXPECT_FLOAT_EQ(hum->pitch(), 1);
        plane.SetAccelerationActive(true);
        Seconds(plane.GetAccelerator()->CurveDuration / 2);
        EXPECT_GT(hum->pitch(), 1.05f);
        EXPECT_LT(hum->pitch(), c.topPitch);
        Seconds(plane.GetAccelerator()->CurveDuration / 2 + 0.2f);
        EXPECT_NEAR(hum->pitch(), c.topPitch, 0.01f);
        plane.SetAccelerationActive(false);
        Seconds(plane.GetAccelerator()->CurveDuration + 0.2f);
        EXPECT_FLOAT_EQ(hum->pitch(), 1) << "back to cruise";
        // Removes this plane before the next case, and the frame lets the removal take effect.
        engine::Destroy(&plane.gameObject());
        Frames(1);
    }
}

TEST_F(AirplaneTest, TheDeathBlastsTheEnemiesAroundAndLeavesTheWreckFlyingOn) {
    SceneElement& near = MakeTarget("Gunner", {1, 5}, {0.4f, 0.8f}, "Enemy", 100);
    SceneElement& far = MakeTarget("Far", {6, 5}, {0.4f, 0.8f}, "Enemy", 100);
    Airplane& plane = Spawn(PlaneType::Plane5, {0, 5, 0});
    // The plane flies right for half a second before it dies, so the blast starts from there and
    // not from x = 0. Moving the targets or changing the plane's speed changes which of them it
    // reaches.
    Seconds(0.5f);
    int kills = 0;
    engine::Connection c = plane.OnKillSignal.Connect([&](PlayableElement&) { ++kills; });
    // Taken before the death, while the plane is active, to check afterwards that the hum stopped
    // with it.
    engine::AudioSource* engineSound = plane.GetAccelerator()->EngineSound();
    plane.Hit(10000);
    // A second deadly hit on a plane already down must not signal another kill or set off another
    // blast.
    plane.Hit(10000);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(plane.gameObject().activeSelf());
    EXPECT_FALSE(engineSound->isPlaying());
    EXPECT_FALSE(near.IsAlive()) << "100 damage within the blast radius";
    EXPECT_EQ(far.Health, 100);
    engine::GameObject* wreck = nullptr;
    // Searches every object by name and takes only an active one, because a switched-off object of
    // that name would not be a visible wreck.
    engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
        if (go.name() == "PlayerPlane" && go.activeInHierarchy()) wreck = &go;
    });
    ASSERT_NE(wreck, nullptr);
    Seconds(0.3f);
    // The pieces keep going the way the plane flew, spread around straight down.
    engine::GameObject* piece = engine::World::Current()->Find("Piece2");
    ASSERT_NE(piece, nullptr);
    EXPECT_GT(piece->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);
}

TEST_F(AirplaneTest, TheWrecksPaintedPiecesWearTheSkinThatWasFlown) {
    // Plane and skin are chosen in the save before Spawn, and the wreck's pieces are compared with
    // the colour the settings give for that pair.
    SaveData::Instance().SelectedPlane = PlaneType::Plane5;
    SaveData::Instance().PlaneSkinIdx = 2;
    const engine::Color skin = SkinHelper::GetColorForSkin(PlaneType::Plane5, 2);
    // White is the colour of an unpainted piece, so with a white skin the checks below could not
    // tell painted from unpainted.
    ASSERT_NE(skin, engine::Color::white()) << "the skins settings give Plane5 skin 2 a colour";
    Airplane& plane = Spawn(PlaneType::Plane5, {0, 5, 0});
    Seconds(0.2f);
    plane.Hit(10000);
    for (const char* painted : {"Piece0", "Piece1", "Piece2", "Piece3"}) {
        engine::GameObject* piece = engine::World::Current()->Find(painted);
        ASSERT_NE(piece, nullptr) << painted;
        EXPECT_EQ(piece->GetComponent<engine::SpriteRenderer>()->color, skin) << painted;
    }
    engine::GameObject* propeller = engine::World::Current()->Find("Piece4");
    ASSERT_NE(propeller, nullptr);
    EXPECT_EQ(propeller->GetComponent<engine::SpriteRenderer>()->color, engine::Color::white())
        << "the propeller keeps its own colours";
}

TEST_F(AirplaneTest, AnImmortalPlaneLivesOnInDebugModeOnly) {
    Airplane& plane = Spawn();
    // Set by hand while the debug hook still has its usual value, to show that the flag alone does
    // not save the plane.
    plane.IsImmortal = true;
    plane.Hit(10000);
    EXPECT_FALSE(plane.gameObject().activeSelf()) << "no effect outside the developer mode";

    // Replaced before the second plane is spawned, since the flag is expected to be set by the
    // time Spawn returns. TearDown puts the hook back.
    LevelHooks::IsDebugMode = [] { return true; };
    Airplane& god = Spawn();
    EXPECT_TRUE(god.IsImmortal) << "the developer mode makes every plane immortal";
    god.Hit(10000);
    // The damage is still taken in full; only the death is left out. Being alive can therefore not
    // be read from the health alone.
    EXPECT_EQ(god.Health, 0);
    EXPECT_TRUE(god.IsAlive());
    EXPECT_TRUE(god.gameObject().activeSelf());
}

TEST_F(AirplaneTest, FireAndStopFireDriveTheGunsAndTheBay) {
    // No frame runs between the calls and the checks, so each command has to take effect at once
    // and not at the next update.
    Airplane& plane = Spawn(PlaneType::Plane6);
    plane.Fire(ShootMode::Gun);
    plane.Fire(ShootMode::Rocket);
    plane.Fire(ShootMode::Bomb);
    EXPECT_TRUE(plane.MachineGun->IsActive);
    EXPECT_TRUE(plane.RocketGun->IsActive);
    // Firing the bay does two things: it drops a bomb, which starts the cooldown, and it switches
    // on automatic dropping. Stopping only switches the latter off again.
    EXPECT_TRUE(plane.BombLash->AutoModeOn());
    EXPECT_FALSE(plane.BombLash->BombReady()) << "the selected bomb went at once";
    plane.StopFire(ShootMode::Gun);
    plane.StopFire(ShootMode::Rocket);
    plane.StopFire(ShootMode::Bomb);
    EXPECT_FALSE(plane.MachineGun->IsActive);
    EXPECT_FALSE(plane.RocketGun->IsActive);
    EXPECT_FALSE(plane.BombLash->AutoModeOn());

    Airplane& old = Spawn(PlaneType::Plane2);
    // The call itself is the test, as it must get by without a gun to drive.
    old.Fire(ShootMode::Rocket);  // no rocket gun: nothing
    EXPECT_EQ(old.RocketGun, nullptr);
}

}  // namespace
}  // namespace Skivra::testing
