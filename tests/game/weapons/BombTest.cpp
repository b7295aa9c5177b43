/*
 * Drops real and purpose-built bombs onto flat ground and checks the fall, the blast damage and
 * what special kinds leave behind, then the bay that releases them from a plane. Bombs, fragments,
 * fires and effects come from the pool and go back to it, so a test sees an explosion as an object
 * that has become inactive, and finds what it spawned by name among the active ones. Stock,
 * selection and difficulty live in singletons, which the tests set before they drop anything. Time
 * moves only through the frame helpers, which lets delays be checked to within a few frames.
 */
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/GameTestKit.h"
#include "game/foundation/SignalProvider.h"
#include "game/foundation/TimerManager.h"
#include "game/plane/BombLash.h"
#include "game/weapons/Bomb.h"
#include "game/weapons/MakeExplosion.h"
#include "game/weapons/NapalmFire.h"

namespace Skivra::testing {
namespace {

// Active objects of a name anywhere in the level.
std::vector<engine::GameObject*> Active(const std::string& name) {
    // Pooled spares carry the same names as objects in use, so the active check is what keeps them
    // out. The result is a snapshot and must be asked for again after more frames.
    std::vector<engine::GameObject*> out;
    engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
        if (go.name() == name && go.activeInHierarchy()) out.push_back(&go);
    });
    return out;
}

float AngleFromDown(engine::Vector2 v) {
    // Zero is straight down and the sign tells the side, so a symmetric fan gives angles in
    // mirrored pairs.
    return engine::Vector2::SignedAngle(engine::Vector2::down(), v);
}

class BombTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The ground is at height 0 and is added after the base set-up; heights in the tests below
        // are measured from it.
        MakeGround(0);
    }
    // A bomb of a real template, dropped by hand.
    Bomb& Drop(std::string_view prefab, engine::Vector3 at, engine::Vector2 velocity = {}) {
        auto* bomb =
            PoolManager::Get<Bomb>(&Load(prefab), PoolManager::Container::Projectiles, true, false);
        EXPECT_NE(bomb, nullptr);
        // Position and velocity are given after the bomb leaves the pool, since a reused one may
        // still carry those of its last flight. Tests may go on reading the returned reference
        // after the explosion because the bomb is pooled, not destroyed.
        bomb->Initialize(at, velocity);
        return *bomb;
    }
};

TEST_F(BombTest, ABombNeverLeavesUpwardsAndFallsToTheGround) {
    Bomb& bomb = Drop("Bombs/BombBase", {0, 8, 0}, {6, 3});
    const engine::Vector2 v = bomb.CachedRigidbody()->velocity();
    EXPECT_EQ(v.x, 6);
    // The plane's upward speed of 3 is cut to zero while the forward 6 is kept, so a climbing
    // plane does not throw its bombs up in front of itself.
    EXPECT_EQ(v.y, 0);
    Seconds(2);
    EXPECT_FALSE(bomb.gameObject().activeSelf()) << "exploded and pooled";
    // An assertion that stops the test, because the next line takes the first element of the list.
    ASSERT_EQ(Active("ExplosionMedium").size(), 1u);
    EXPECT_NEAR(Active("ExplosionMedium")[0]->transform().position().y, 0, 0.3);
    EXPECT_TRUE(Active("BombWhistle").empty()) << "the whistle went back with it";
}

// However fast the plane, a bomb from the ceiling ends on the ground, not below it.
TEST_F(BombTest, BombsFromTheCeilingAtEveryPlaneSpeedBlowUpOnTheGround) {
    for (const char* kind : {"Bombs/BombBase", "Bombs/Bomb1", "Bombs/Bomb2Fragment"}) {
        // Nine speeds for each of three kinds. The downward part grows with the speed, to 2.4 at
        // 12, because a faster bomb covers more ground in a step and could pass through the
        // surface between two checks.
        for (float speed = 4; speed <= 12; speed += 1) {
            Bomb& bomb = Drop(kind, {0, 12, 0}, {speed, -speed * 0.2f});
            float lowest = 100;
            for (int f = 0; f < 240 && bomb.gameObject().activeSelf(); ++f) {
                // Read before the frame and only while the bomb is active, so the position it has
                // in the pool never counts.
                lowest = std::min(lowest, bomb.transform().position().y);
                Frames(1);
            }
            EXPECT_FALSE(bomb.gameObject().activeSelf()) << kind << " at " << speed;
            EXPECT_GT(lowest, -0.05f) << kind << " at " << speed << " went into the ground";
        }
    }
}

TEST_F(BombTest, BlastDamageCarriesTheUpgradeAndTheDifficulty) {
    struct Case {
        DifficultyLevel difficulty;
        float modificator;
        float expected;  // BombBase: Damage 5
    };
    // Damage is the bomb's 5 times the upgrade times a factor for the difficulty. Easy gives 5 x
    // 1.2 x 2 = 12, while Normal and VeryHard leave 5 x 1 = 5.
    for (const Case& c :
         {Case{DifficultyLevel::Normal, 1, 5}, Case{DifficultyLevel::Normal, 1.4f, 7},
          Case{DifficultyLevel::Easy, 1.2f, 12}, Case{DifficultyLevel::VeryHard, 1, 5}}) {
        UserSettings::Instance().Difficulty = c.difficulty;
        SceneElement& target = MakeTarget("Soldier", {3, 0.5f}, {0.5f, 1});
        Bomb& bomb = Drop("Bombs/BombBase", {3, 3, 0});
        // Set while the bomb is in the air: the damage is worked out when asked for, not fixed at
        // the drop.
        bomb.DamageModificator = c.modificator;
        EXPECT_FLOAT_EQ(bomb.BlastDamage(), c.expected);
        Seconds(1);
        EXPECT_FLOAT_EQ(target.Health, 100 - c.expected) << static_cast<int>(c.difficulty);
        // The next case puts its target in the same place, so this one must be gone or both would
        // stand in the blast.
        engine::Destroy(&target.gameObject());
        Frames(1);
    }
}

// The cluster has no gravity and hangs at 40, so the ground cannot end it early. Five fragments
// leave at 0.5, 0.75, 1, 1.25 and 1.5 s, well within the 2 s that are watched.
TEST_F(BombTest, FragmentsFanOutAQuarterSecondApartAndTheBombGoesAfterTheLast) {
    AddTemplate("Test/Cluster", R"({"name": "Cluster", "layer": "Bomb", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true},
        {"type": "FragmentedBomb", "FragDelay": 0.5, "FragmentPrfab": "Bombs/Bomb2Fragment",
         "HitMask": ["Enemy"]}]})");
    // The pool finds the component by its base type; the cast is valid because the template holds
    // a FragmentedBomb.
    auto& cluster = static_cast<FragmentedBomb&>(Drop("Test/Cluster", {0, 40, 0}));
    cluster.DamageModificator = 1.4f;
    std::vector<float> times;
    std::vector<float> angles;
    std::vector<Bomb*> seen;
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        for (engine::GameObject* go : Active("Bomb2Fragment")) {
            auto* fragment = go->GetComponent<Bomb>();
            // A fragment stays active for many frames, so it is recorded only in the first frame
            // it is seen, when its velocity is still close to the one it was released with.
            if (std::find(seen.begin(), seen.end(), fragment) != seen.end()) continue;
            seen.push_back(fragment);
            times.push_back(engine::Time::time());
            angles.push_back(AngleFromDown(fragment->CachedRigidbody()->velocity()));
            EXPECT_FLOAT_EQ(fragment->DamageModificator, 1.4f) << "fragments take their bomb's";
            EXPECT_NEAR(fragment->CachedRigidbody()->velocity().magnitude(), 2, 0.3f);
        }
    }
    ASSERT_EQ(angles.size(), 5u);
    // The fan covers 136 degrees in four equal steps of 34, centred on straight down.
    const float expected[] = {-68, -34, 0, 34, 68};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(angles[i], expected[i], 3) << i;  // a frame of gravity bends them a little
        if (i > 0) {
            EXPECT_NEAR(times[i] - times[i - 1], 0.25f, 0.02f);
        }
    }
    EXPECT_NEAR(times[0], 0.5f, 0.05f);
    EXPECT_FALSE(cluster.gameObject().activeSelf());
    EXPECT_TRUE(Active("ExplosionMedium").size() <= 1u) << "it dies without a blast of its own";
}

TEST_F(BombTest, AFragmentationBombThatLandsEarlyBlowsUpPlainAndReleasesNothing) {
    Bomb& bomb = Drop("Bombs/Bomb2", {0, 0.8f, 0});  // FragDelay 0.5: the ground comes first
    Seconds(1.5f);
    EXPECT_FALSE(bomb.gameObject().activeSelf());
    EXPECT_TRUE(Active("Bomb2Fragment").empty());
}

TEST_F(BombTest, NapalmWithoutPatchesBurnsNothing) {
    auto& napalm = static_cast<NapalmBomb&>(Drop("Bombs/Bomb3", {0, 1, 0}));
    // Changed after the drop and still obeyed, so the amount is read when the bomb goes off.
    napalm.Amount = 0;
    Seconds(1);
    EXPECT_FALSE(napalm.gameObject().activeSelf());
    EXPECT_TRUE(Active("NapalmFire").empty());
}

TEST_F(BombTest, NapalmPatchesLeaveAtTheSpreadForceSquaredSettleAndBurnEverySecond) {
    SceneElement& soldier = MakeTarget("Soldier", {0.3f, 0.5f}, {0.4f, 1});
    auto& napalm = static_cast<NapalmBomb&>(Drop("Bombs/Bomb3", {0, 1.2f, 0}));
    napalm.DamageModificator = 1.5f;
    std::vector<NapalmFire*> fires;
    // Stops at the first frame that has fires, because their speed must be read before gravity and
    // the ground change it.
    for (int f = 0; f < 60 && fires.empty(); ++f) {
        Frames(1);
        for (engine::GameObject* go : Active("NapalmFire"))
            fires.push_back(go->GetComponent<NapalmFire>());
    }
    ASSERT_EQ(fires.size(), 5u);
    for (NapalmFire* fire : fires)
        EXPECT_NEAR(fire->CachedRigidbody()->velocity().magnitude(),
                    napalm.SpreadForce * napalm.SpreadForce, 0.3f);
    // The blast took its 4; then the patches touching the soldier burn 2 x 1.5 a second each
    // (the bomb's upgrade counts for its fire too).
    const float afterBlast = 100 - 4;
    Seconds(3);
    for (NapalmFire* fire : fires)
        EXPECT_EQ(fire->State(), NapalmFire::StateType::Optimized) << "settled on the ground";
    int burning = 0;
    // An element touched by several patches is counted once for each, since every patch burns it
    // on its own.
    for (NapalmFire* fire : fires) burning += static_cast<int>(fire->Burning().size());
    ASSERT_GT(burning, 0);
    const float before = soldier.Health;
    EXPECT_LT(before, afterBlast);
    Seconds(1);
    // Patches tick once a second, so any window of one second holds one tick of each. With three
    // patches on the soldier that is 3 x 2 x 1.5 = 9.
    EXPECT_NEAR(before - soldier.Health, burning * 3.0f, 0.01f) << "one tick of every patch";
}

TEST_F(BombTest, NapalmForgetsAnElementThatDied) {
    AddTemplate("Test/Recruit", R"({"name": "Recruit", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [0.4, 1]},
        {"type": "SceneElement", "MaxHealth": 100}]})");
    // Taken from the pool so that its death returns it there. An element that was simply destroyed
    // could never come back under the same address, which is the case tested here.
    auto* recruit = PoolManager::Get<SceneElement>(&Load("Test/Recruit"),
                                                   PoolManager::Container::None, true, false);
    recruit->transform().SetPosition({0.3f, 0.5f, 0});
    recruit->SetHealth(100);
    Drop("Bombs/Bomb3", {0, 1.2f, 0});
    Seconds(3);
    ASSERT_LT(recruit->Health, 100) << "it was burning";
    recruit->Kill();
    // The pool hands the same element out again (after the spare it made with it), far from
    // the fire, and it is not burnt.
    SceneElement* again = nullptr;
    for (int i = 0; i < 2 && again != recruit; ++i)
        again = PoolManager::Get<SceneElement>(&Load("Test/Recruit"), PoolManager::Container::None,
                                               true, false);
    ASSERT_EQ(again, recruit);
    again->transform().SetPosition({30, 0.5f, 0});
    Seconds(2);
    // Two seconds would hold at least one burn tick from a patch that still listed it. Health is
    // not set by hand this time, so the full 100 also shows that the pool hands it out restored.
    EXPECT_EQ(again->Health, 100);
}

TEST_F(BombTest, TheCarpetBlastsTheGroundAheadAndStopsWithTheScene) {
    AddTemplate("Test/Carpet", R"({"name": "Carpet", "layer": "Bomb", "components": [
        {"type": "Rigidbody2D", "gravityScale": 1},
        {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true},
        {"type": "PremiumBomb", "Damage": 20, "DestructionRadius": 0.1, "HitMask": ["Enemy"],
         "DuplicationAmount": 4, "DuplicationFrequency": 0.15, "DuplicationStep": 0.3,
         "DuplicationHitMask": ["Ground"], "Explosion": "Effects/ExplosionSmall"}]})");
    std::vector<SceneElement*> targets;
    // Targets stand one duplication step apart and are 0.05 wide. With a radius of 0.1, the blast
    // at 10.3 reaches from 10.2 to 10.4 and cannot touch the next target, whose edge is at 10.575.
    for (float x : {10.3f, 10.6f, 10.9f, 11.2f, 11.5f})
        targets.push_back(&MakeTarget("Soldier", {x, 0.2f}, {0.05f, 0.4f}));
    int shakes = 0;
    engine::Connection shake = SignalProvider::ShakeCameraSignal.Connect([&] { ++shakes; });
    Drop("Test/Carpet", {10, 0.15f, 0}, {0, -3});
    // The bomb's edge is 0.05 above the ground and falls at 3 a second, so it lands within these
    // frames, before the first carpet blast.
    Frames(3);
    EXPECT_EQ(shakes, 1);
    // Minus one marks a target not hit yet; only the first hit is timed.
    std::vector<float> firstHit(5, -1);
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        for (int i = 0; i < 5; ++i)
            if (firstHit[i] < 0 && targets[i]->Health < 100) firstHit[i] = engine::Time::time();
    }
    for (int i = 0; i < 4; ++i) EXPECT_GT(firstHit[i], 0) << "blast over x = " << 10.3 + 0.3 * i;
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(firstHit[i] - firstHit[i - 1], 0.15f, 0.02f);
    EXPECT_LT(firstHit[4], 0) << "four blasts only";

    // A scene change drops every timer: a carpet under way stops there.
    for (SceneElement* t : targets) t->SetHealth(100);
    Drop("Test/Carpet", {10, 0.15f, 0}, {0, -3});
    // At 0.2 s the first carpet blast has gone off and the second, due about 0.15 s later, has
    // not. The second and fourth targets are therefore the ones that show whether the rest was
    // dropped.
    Frames(12);  // the first carpet blast is due at 0.15 s
    TimerManager::DisposeAll();
    const float healthAfter = targets[1]->Health;
    Seconds(1);
    EXPECT_EQ(targets[1]->Health, healthAfter);
    EXPECT_EQ(targets[3]->Health, 100);
}

// --- the bay --------------------------------------------------------------------------------

class BombLashTest : public BombTest {
protected:
    void SetUp() override {
        BombTest::SetUp();
        engine::GameObject* planeGo = engine::CreateGameObject("Plane");
        // The plane has no gravity and hangs high up, so bombs are still falling, and can be
        // counted, some time after they are released.
        plane = &planeGo->AddComponent<engine::Rigidbody2D>();
        plane->gravityScale = 0;
        planeGo->transform().SetPosition({0, 30, 0});
        engine::GameObject* bayGo = engine::CreateGameObject("BombLash", &planeGo->transform());
        bay = &bayGo->AddComponent<BombLash>();
        bay->Initialize(plane);
        SaveData& save = SaveData::Instance();
        // BombBase is given no amount: it drops without any stock, unlike the other kinds.
        save.BombsAmount[BombType::Bomb1] = 2;
        save.BombsAmount[BombType::Bomb2] = 1;
        save.SelectedBomb = BombType::Bomb1;
    }
    // Counts bombs still in flight. One that has exploded no longer appears.
    int Dropped(const char* name) { return static_cast<int>(Active(name).size()); }

    engine::Rigidbody2D* plane = nullptr;
    BombLash* bay = nullptr;
};

TEST_F(BombLashTest, OneCooldownForEveryKind) {
    bay->BombCooldown = 2;
    bay->DropBomb(BombType::Bomb1);
    bay->DropBomb(BombType::BombBase);
    EXPECT_EQ(Dropped("Bomb1"), 1);
    EXPECT_EQ(Dropped("BombBase"), 0) << "ignored during the cooldown, not queued";
    // The cooldown is 2 s, so the two tries fall at 1.9 s and 2.1 s, just before and just after
    // its end.
    Seconds(1.9f);
    bay->DropBomb(BombType::BombBase);
    EXPECT_EQ(Dropped("BombBase"), 0);
    Seconds(0.2f);
    bay->DropBomb(BombType::BombBase);
    EXPECT_EQ(Dropped("BombBase"), 1);
    EXPECT_EQ(SaveData::Instance().BombsAmount[BombType::Bomb1], 1);
}

TEST_F(BombLashTest, TheCooldownTicksFromZeroToOne) {
    std::vector<float> ticks;
    engine::Connection c =
        bay->OnBaseBombCooldownTickSignal.Connect([&](float p) { ticks.push_back(p); });
    bay->BombCooldown = 1;
    bay->DropBomb(BombType::BombBase);
    Seconds(1.2f);
    ASSERT_GT(ticks.size(), 50u);
    EXPECT_LT(ticks.front(), 0.05f);
    EXPECT_GE(ticks.back(), 0.98f);
    // Watching 0.2 s past the end also catches a tick that jumps back to zero once the cooldown is
    // over.
    EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end()));
}

TEST_F(BombLashTest, AutoModeDropsAtEveryCooldownAndFollowsTheStock) {
    bay->BombCooldown = 2;
    std::vector<float> times;
    std::vector<BombType> kinds;
    engine::Connection c = SaveData::Instance().OnBombsChangedSignal.Connect(
        [&](BombType t, int) { kinds.push_back(t), times.push_back(engine::Time::time()); });
    // Dropping BombBase changes no stock and so sends no stock signal; the switch to it is
    // recorded instead, to show that the selection reached it.
    engine::Connection d = SaveData::Instance().OnBombSwitchedSignal_2.Connect([&](BombType t) {
        if (t == BombType::BombBase) kinds.push_back(t), times.push_back(engine::Time::time());
    });
    bay->DropBombAuto();
    Seconds(7.9f);
    bay->Hold();
    Seconds(4);
    // Two Bomb1, then the selection moves on when they run out.
    ASSERT_GE(kinds.size(), 4u);
    EXPECT_EQ(kinds[0], BombType::Bomb1);
    EXPECT_EQ(kinds[1], BombType::Bomb1);
    EXPECT_NE(kinds[2], BombType::Bomb1);
    // Written as i + 1 < size because size - 1 would wrap round on an empty list. A stock change
    // and a switch can come at the same moment, so gaps close to zero are not taken for cooldowns.
    for (std::size_t i = 0; i + 1 < times.size(); ++i)
        if (times[i + 1] - times[i] > 0.01f) {
            EXPECT_NEAR(times[i + 1] - times[i], 2, 0.05f);
        }
    EXPECT_LT(times.back(), 8) << "nothing after the hold";
}

TEST_F(BombLashTest, NoStockDropsNothingAndStartsNoCooldown) {
    SaveData::Instance().BombsAmount[BombType::Bomb3] = 0;
    bay->DropBomb(BombType::Bomb3);
    EXPECT_EQ(Dropped("Bomb3"), 0);
    // A refused drop leaves the bay ready, which is why the BombBase below goes at once with no
    // time passing.
    EXPECT_TRUE(bay->BombReady());
    bay->DropBomb(BombType::BombBase);
    EXPECT_EQ(Dropped("BombBase"), 1);
}

TEST_F(BombLashTest, BombsDroppedFlyingLeftAreMirrored) {
    plane->SetVelocity({-6, 0});
    bay->DropBomb(BombType::BombBase);
    // Lets the bay's default cooldown run out; without it the second drop would be ignored. Two
    // different kinds are used so that each bomb can be found by its name.
    Seconds(2.5f);
    plane->SetVelocity({6, 0});
    bay->DropBomb(BombType::Bomb1);
    auto left = Active("BombBase");
    auto right = Active("Bomb1");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(left[0]->transform().localScale().x, -1);
    EXPECT_EQ(right[0]->transform().localScale().x, 1);
    EXPECT_LT(left[0]->GetComponent<Bomb>()->CachedRigidbody()->velocity().x, 0);
}

TEST_F(BombLashTest, AnUpgradedCooldownNeverDropsBelowATenthOfASecond) {
    // Upgrades can take the cooldown below zero, and it is then held at 0.1 s: not ready after
    // three frames, 0.05 s, but ready at 0.17 s.
    bay->BombCooldown = -0.2f;
    bay->DropBomb(BombType::BombBase);
    Frames(3);
    EXPECT_FALSE(bay->BombReady());
    Seconds(0.12f);
    EXPECT_TRUE(bay->BombReady());
}

TEST_F(BombLashTest, ADeadPlanesBaySpendsNothing) {
    // A plane that was shot down is an inactive object. The drop must be refused before the stock
    // is touched, so both bombs remain.
    plane->gameObject().SetActive(false);
    bay->DropBomb(BombType::Bomb1);
    EXPECT_EQ(SaveData::Instance().BombsAmount[BombType::Bomb1], 2);
}

}  // namespace
}  // namespace Skivra::testing
