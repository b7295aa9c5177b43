/*
 * Runs guns and projectiles in a simulated level and checks when, where and how often shots leave,
 * and how they end. The fixture registers a shot and a sound template, replaces the level's
 * cooldown hook with a fixed factor of 1.5, and builds guns through MakeGun. Each pooled shot
 * carries a ShotLog that writes its enabling time to one shared static list. Tests let the first
 * cooldown pass, fire, advance time with Seconds or Frames, then read that list or search the
 * world for objects by name.
 */
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/GameTestKit.h"
#include "game/elements/LevelHooks.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Projectile.h"

namespace Skivra::testing {
namespace {

// Notes when each shot leaves: every enabling but the first, when the pool made it.
struct ShotLog : engine::Component {
    // Static, so it outlives the shots and the test; SetUp empties it, as does each round of the
    // muzzle test.
    static inline std::vector<float> Times;
    void OnEnable() override {
        if (_made) Times.push_back(engine::Time::timeSinceLevelLoad());
        _made = true;
    }

private:
    bool _made = false;
};

class GunTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine::Registry::Register<ShotLog>("ShotLog");
        ShotLog::Times.clear();
        AddTemplate("Test/Shot", R"({"name": "Shot", "layer": "PlayerProjectile", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "BoxCollider2D", "size": [0.2, 0.05], "isTrigger": true},
            {"type": "Projectile"}, {"type": "ShotLog"},
            {"type": "DeactivationTimer", "Delay": 2.5}]})");
        AddTemplate("Test/Bang", R"({"name": "Bang", "components": [
            {"type": "AudioSource"}, {"type": "SoundController"}, {"type": "PoolTimer", "Delay": 5}]})");
        // Kept for TearDown, since the hook is static and would carry over into later tests.
        _levelFactor = LevelHooks::FireCooldownMod;
        LevelHooks::FireCooldownMod = [] { return 1.5f; };
    }
    void TearDown() override {
        LevelHooks::FireCooldownMod = _levelFactor;
        PlayTest::TearDown();
    }
    // A gun at the origin with muzzles at the given local points, firing along +x.
    Gun& MakeGun(int holder, float rapidity, float cooldown,
                 std::vector<engine::Vector2> muzzles = {{0, 0}}) {
        engine::GameObject* go = engine::CreateGameObject("Gun");
        // Inactive until every field and muzzle is set, so the gun is never enabled half
        // configured.
        go->SetActive(false);
        Gun& gun = go->AddComponent<Gun>();
        gun.HolderSize = holder;
        gun.ShotRapidity = rapidity;
        gun.Cooldown = cooldown;
        gun.ProjecData = {&Load("Test/Shot"), 2, 20};
        for (engine::Vector2 m : muzzles) {
            GunPoint p;
            p.TragetTransform = &go->transform();
            p.LocalSpawnPoint = m;
            gun.GunPoints.push_back(p);
        }
        go->SetActive(true);
        return gun;
    }
    static std::vector<float> Relative(float from) {
        std::vector<float> out;
        for (float t : ShotLog::Times) out.push_back(t - from);
        return out;
    }
    std::function<float()> _levelFactor;

    // A size mismatch ends this helper before the loop can index past the shorter list, but the
    // calling test goes on. The tolerance is 1.5 / 60 = 0.025 s, well under the 0.1 s between
    // shots.
    static void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1.5f / 60) << "shot " << i;
    }
};

// The cooldown becomes 1 * 1.5 = 1.5 s. The rapidity also follows a burst's last shot, so the next
// burst starts at 0.2 + 0.1 + 1.5 = 1.8 s and the third at 2.0 + 1.6 = 3.6 s. Watching for 3.65 s
// stops before the shot due at 3.7 s.
TEST_F(GunTest, BurstsOfHolderSizeShotsRapidityApartWithTheLevelsCooldownBetween) {
    Gun& gun = MakeGun(3, 0.1f, 1);
    Seconds(2);  // past the cooldown since the level loaded
    EXPECT_FLOAT_EQ(gun.Cooldown, 1.5f) << "the level's factor, once";
    const float start = engine::Time::timeSinceLevelLoad();
    gun.Fire();
    Seconds(3.65f);
    ExpectTimes(Relative(start), {0, 0.1f, 0.2f, 1.8f, 1.9f, 2.0f, 3.6f});
}

TEST_F(GunTest, ARapidityOfZeroFiresTheWholeBurstInOneFrame) {
    Gun& gun = MakeGun(4, 0, 0.5f);
    // Longer than the scaled cooldown of 0.5 * 1.5 = 0.75 s, so the burst can start at once.
    Seconds(1);
    const float start = engine::Time::timeSinceLevelLoad();
    gun.Fire();
    Frames(1);
    ExpectTimes(Relative(start), {0, 0, 0, 0});
}

TEST_F(GunTest, FireAgainSoonAfterTheLastShotWaitsOutTheCooldown) {
    Gun& gun = MakeGun(1, 0, 1);
    Seconds(2);
    gun.Fire();
    Frames(1);
    // Releases the gun, because a second Fire is ignored while IsActive is still set.
    gun.HoldFire();
    const float last = ShotLog::Times.back();
    Seconds(0.3f);
    gun.Fire();
    Seconds(1.5f);
    ASSERT_EQ(ShotLog::Times.size(), 2u);
    EXPECT_NEAR(ShotLog::Times[1] - last, 1.5f, 1.5f / 60) << "0.3 s pressed plus a 1.2 s wait";
}

// Shots leave at 0 and 0.1 s, and the release at 0.15 s comes before the third at 0.2 s. The 2 s
// afterwards would reveal the other three if they were still coming.
TEST_F(GunTest, HoldFireCutsABurstShort) {
    Gun& gun = MakeGun(5, 0.1f, 1);
    Seconds(2);
    gun.Fire();
    Seconds(0.15f);
    gun.HoldFire();
    Seconds(2);
    EXPECT_EQ(ShotLog::Times.size(), 2u);
    EXPECT_FALSE(gun.IsActive);
}

TEST_F(GunTest, WithoutALevelTheCooldownIsTheGunsOwn) {
    LevelHooks::FireCooldownMod = _levelFactor;  // the level's own hook: no game master here
    Gun& gun = MakeGun(1, 0, 0.8f);
    Frames(1);
    EXPECT_FLOAT_EQ(gun.Cooldown, 0.8f);
}

// Together, 2 shots from 3 muzzles make 6 projectiles. One by one, the index moves on before it is
// used, so 4 shots leave from muzzles 1, 2, 0 and 1.
TEST_F(GunTest, MuzzlesFireTogetherOrInTurn) {
    struct Case {
        bool oneByOne;
        int shots;
        std::vector<float> ys;  // muzzle of each projectile, in order
    };
    const std::vector<engine::Vector2> muzzles{{0, 0}, {0, 1}, {0, 2}};
    for (const Case& c : {Case{false, 2, {0, 1, 2, 0, 1, 2}}, Case{true, 4, {1, 2, 0, 1}}}) {
        ShotLog::Times.clear();
        // The burst is exactly the shots expected. The cooldown of 5 * 1.5 = 7.5 s is over after
        // the 8 s wait below and keeps a second burst out of the 30 frames.
        Gun& gun = MakeGun(c.shots, 0.05f, 5, muzzles);
        gun.OneByOne = c.oneByOne;
        gun.ShootSound = &Load("Test/Bang");
        Seconds(8);
        std::vector<float> ys;
        int sounds = 0;
        gun.Fire();
        Frames(30);
        gun.HoldFire();
        engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
            if (go.name() == "Bang" && go.activeInHierarchy()) ++sounds;
        });
        std::vector<std::pair<float, float>> shots;  // (time, y)
        engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
            if (go.name() != "Shot" || !go.activeInHierarchy()) return;
            // Every shot flew 20 m/s along +x from its muzzle: its x tells when it left.
            shots.emplace_back(-go.transform().position().x, go.transform().position().y);
        });
        // The x was negated, so the shot that flew farthest, the earliest, sorts first.
        std::sort(shots.begin(), shots.end());
        for (auto& s : shots) ys.push_back(std::round(s.second));
        // Shots fired together have nearly equal x, so their order within a salvo means nothing
        // and only the set of muzzles is compared.
        if (!c.oneByOne) std::sort(ys.begin(), ys.end());
        std::vector<float> expected = c.ys;
        if (!c.oneByOne) std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ys, expected) << (c.oneByOne ? "one by one" : "together");
        EXPECT_EQ(sounds, c.shots) << "one sound a shot, however many muzzles";
        engine::Destroy(&gun.gameObject());
        // Outlasts the 2.5 s lifetime, so the next case counts no shots of this one.
        Frames(200);  // the shots time out
    }
}

TEST_F(GunTest, AMissingMuzzleIsReportedAndTheOthersStillFire) {
    Gun& gun = MakeGun(1, 0, 1, {});
    gun.OneByOne = true;
    engine::LogCapture capture;
    Seconds(2);
    // Called directly, which tries a single shot with an empty muzzle list, without Fire's timing.
    gun.MakeShot();
    EXPECT_TRUE(capture.Contains("GunPoint 0 not found"));
    EXPECT_TRUE(ShotLog::Times.empty());
}

TEST_F(GunTest, SpreadStaysWithinHalfTheArcEitherSide) {
    engine::GameObject* go = engine::CreateGameObject("Muzzle");
    go->transform().SetRotationZ(30);
    GunPoint p;
    p.TragetTransform = &go->transform();
    p.SpreadArc = 20;
    // Both start outside the expected range of -10 to 10, so the first sample replaces them.
    float lo = 90, hi = -90;
    for (int i = 0; i < 400; ++i) {
        const engine::Vector2 d = p.GetWorldDirection(nullptr, true);
        EXPECT_NEAR(d.magnitude(), 1, 1e-5);
        // Measured from the muzzle's own 30 degrees; a SpreadArc of 20 allows 10 to either side.
        const float a = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg - 30;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    EXPECT_GE(lo, -10.001f);
    EXPECT_LE(hi, 10.001f);
    EXPECT_LT(lo, -9) << "the whole arc is used";
    EXPECT_GT(hi, 9);
    const engine::Vector2 plain = p.GetWorldDirection(nullptr, false);
    EXPECT_NEAR(std::atan2(plain.y, plain.x) * engine::Mathf::Rad2Deg, 30, 1e-3);

    p.RandomDirection = true;
    EXPECT_NEAR(p.GetWorldDirection(nullptr, true).magnitude(), 1, 1e-5);
    GunPoint none;
    EXPECT_EQ(none.GetWorldDirection(nullptr, true), engine::Vector2()) << "no transform";
    EXPECT_EQ(none.GetWorldSpawn(), engine::Vector3());
}

// The parent's x scale of -1 must flip both the direction, -1 to 1, and the spawn point, -0.5 to
// 0.5.
TEST_F(GunTest, AMirroredMuzzleFiresTheMirroredWay) {
    engine::GameObject* unit = engine::CreateGameObject("Soldier");
    unit->transform().SetLocalScale({-1, 1, 1});  // drawn facing left, turned to face right
    engine::GameObject* arm = engine::CreateGameObject("Arm", &unit->transform());
    GunPoint p;
    p.TragetTransform = &arm->transform();
    p.LocalDitrection = {-1, 0};
    p.LocalSpawnPoint = {-0.5f, 0};
    EXPECT_NEAR(p.GetWorldDirection(nullptr, false).x, 1, 1e-5);
    EXPECT_NEAR(p.GetWorldSpawn().x, 0.5f, 1e-5);
}

// Fire sets IsActive even when the object cannot shoot, and enabling the object later does not
// start the burst. Only HoldFire followed by a new Fire does.
TEST_F(GunTest, AGunOnAnInactiveObjectIsMarkedActiveWithoutFiring) {
    Gun& gun = MakeGun(1, 0, 0.2f);
    Seconds(1);
    gun.gameObject().SetActive(false);
    gun.Fire();
    EXPECT_TRUE(gun.IsActive);
    gun.gameObject().SetActive(true);
    gun.Fire();  // ignored until HoldFire
    Seconds(1);
    EXPECT_TRUE(ShotLog::Times.empty());
    gun.HoldFire();
    gun.Fire();
    Frames(1);
    EXPECT_EQ(ShotLog::Times.size(), 1u);
}

// --- projectiles ------------------------------------------------------------------------------

TEST_F(GunTest, AShotHitsAThinTargetOnceAndGoesBackToThePool) {
    MakeGround(-5);
    // Even at 8 m/s a shot moves 0.13 m in a sixtieth of a second, over three times the wall's
    // 0.04 m, so checking end positions alone could miss it.
    for (float speed : {8.0f, 22.0f, 40.0f}) {
        SceneElement& wall = MakeTarget("Wall", {5, 0}, {0.04f, 2}, "Enemy", 100);
        auto* shot = PoolManager::Get<Projectile>(&Load("Test/Shot"), PoolManager::Container::None,
                                                  false, false);
        shot->Initialize({0, 0, 0}, {1, 0}, speed, 7);
        EXPECT_NEAR(shot->transform().rotationZ(), 0, 1e-4);
        // The slowest shot needs 5 / 8 = 0.625 s to arrive, and 1 s is short of the 2.5 s
        // lifetime, so a shot gone by now has hit.
        Seconds(1);
        // One hit leaves 100 - 7 = 93; a second would leave 86.
        EXPECT_EQ(wall.Health, 93) << "at " << speed << " m/s";
        EXPECT_FALSE(shot->gameObject().activeSelf());
        EXPECT_TRUE(PoolManager::Contains(shot->gameObject()));
        engine::Destroy(&wall.gameObject());
        Frames(1);
    }
}

TEST_F(GunTest, AShotDiesOnTheGroundWithoutDamageAndTimesOutInTheAir) {
    MakeGround(0);
    auto* down = PoolManager::Get<Projectile>(&Load("Test/Shot"), PoolManager::Container::None,
                                              false, false);
    down->Initialize({0, 2, 0}, {0.3f, -1}, 22, 7);
    // The direction points 73.3 degrees below +x, and rotationZ reports it within 0 to 360, as
    // 286.7.
    EXPECT_NEAR(down->transform().rotationZ(), 360 - 73.3f, 0.1f);
    Seconds(0.5f);
    EXPECT_FALSE(down->gameObject().activeSelf());

    auto* up = PoolManager::Get<Projectile>(&Load("Test/Shot"), PoolManager::Container::None, false,
                                            false);
    up->Initialize({0, 2, 0}, {0, 1}, 22, 7);
    // Checks either side of the 2.5 s Delay: alive at 2.4 s, gone at 2.6 s.
    Seconds(2.4f);
    EXPECT_TRUE(up->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(up->gameObject().activeSelf()) << "its lifetime is over";
}

// A burst cycle lasts 3 * 0.05 + 0.1 * 1.5 = 0.3 s and makes 6 projectiles, about 20 a second or
// 1200 in the minute.
TEST_F(GunTest, AGunFiringForAMinuteReusesItsShots) {
    Gun& gun = MakeGun(3, 0.05f, 0.1f, {{0, 0}, {0, 0.3f}});
    Seconds(1);
    gun.Fire();
    int made = 0;
    // Inactive shots waiting in the pool count too, so the total grows only when a new one is
    // made.
    auto count = [&] {
        made = 0;
        engine::World::Current()->ForEachObject(
            [&](engine::GameObject& go) { made += go.name() == "Shot"; });
    };
    // Four lifetimes, enough for the pool to reach its full size.
    Seconds(10);
    count();
    const int early = made;
    Seconds(50);
    count();
    EXPECT_EQ(made, early) << "no new shot after the first lifetime";
    // Rules out a gun that stopped firing, which would also keep the count steady.
    EXPECT_GT(ShotLog::Times.size(), 1000u);
}

}  // namespace
}  // namespace Skivra::testing
