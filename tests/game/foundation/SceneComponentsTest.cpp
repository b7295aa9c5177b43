#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "game/foundation/Area.h"
#include "game/foundation/DeactivationTimer.h"
#include "game/foundation/DestroyTimer.h"
#include "game/foundation/DetachDelayed.h"
#include "game/foundation/DisableOnPlatform.h"
#include "game/foundation/FixedTransform.h"
#include "game/foundation/FoundationTypes.h"
#include "game/foundation/LimitAngle.h"

namespace {

using namespace Skivra;

class SceneComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterFoundationTypes(); }
    // Frames of 0.1 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Frame(0.1);
    }
    engine::Application app{engine::Application::Settings{true, 0.1}};
};

TEST_F(SceneComponentsTest, DeactivationTimerDisposesAfterItsDelayEachTimeItIsEnabled) {
    // Fields are set before the object wakes, as a template sets them.
    engine::GameObject* go = engine::CreateGameObject("Smoke");
    go->SetActive(false);
    engine::Handle<engine::GameObject> handle = go;
    auto& timer = go->AddComponent<DeactivationTimer>();
    timer.Delay = 0.35f;
    go->SetActive(true);
    Frames(3);
    EXPECT_TRUE(go->activeSelf());
    Frames(2);
    EXPECT_FALSE(go->activeSelf());  // back to the pool

    go->SetActive(true);  // taken out again: a new wait
    Frames(3);
    EXPECT_TRUE(go->activeSelf());
    timer.UsePool = false;
    Frames(2);
    EXPECT_FALSE(handle);  // destroyed
}

TEST_F(SceneComponentsTest, DeactivationTimerWaitsOnGameTime) {
    engine::GameObject* go = engine::CreateGameObject("Smoke");
    go->SetActive(false);
    go->AddComponent<DeactivationTimer>().Delay = 0.15f;
    go->SetActive(true);
    engine::Time::SetTimeScale(0);
    Frames(5);
    EXPECT_TRUE(go->activeSelf());
    engine::Time::SetTimeScale(1);
    Frames(3);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(SceneComponentsTest, DestroyTimerStartsWhenEnabledAndUsesItsRandomRange) {
    engine::Random::InitState(3);
    engine::GameObject* go = engine::CreateGameObject("Wreck");
    engine::Handle<engine::GameObject> handle = go;
    auto& timer = go->AddComponent<DestroyTimer>();
    timer.SetEnabled(false);
    Frames(20);
    EXPECT_TRUE(handle);
    timer.UseRandomDelay = true;
    timer.RandomDelayRange = {0.5f, 0.6f};
    go->SendMessage("SetEnabled");  // an animation event
    Frames(1);
    EXPECT_GE(timer.Delay, 0.5f);
    EXPECT_LE(timer.Delay, 0.6f);
    Frames(8);
    EXPECT_FALSE(handle);
}

TEST_F(SceneComponentsTest, DetachDelayedMovesTheObjectToTheTopLevel) {
    engine::GameObject* parent = engine::CreateGameObject("Building");
    engine::GameObject* piece = engine::CreateGameObject("Piece", &parent->transform());
    piece->AddComponent<DetachDelayed>().Delay = 0.25f;
    Frames(2);
    EXPECT_EQ(piece->transform().parent(), &parent->transform());
    Frames(2);
    EXPECT_EQ(piece->transform().parent(), nullptr);
    EXPECT_TRUE(piece->alive());
}

TEST_F(SceneComponentsTest, DisableOnPlatform) {
    engine::GameObject* xbox = engine::CreateGameObject("X");
    auto& a = xbox->AddComponent<DisableOnPlatform>();
    EXPECT_FALSE(a.enabled());
    EXPECT_TRUE(xbox->activeSelf());

    engine::GameObject* desktop = engine::CreateGameObject("S");
    desktop->SetActive(false);
    auto& b = desktop->AddComponent<DisableOnPlatform>();
    b._platform = Platform::Standalone;
    desktop->SetActive(true);  // created now: Awake runs
    EXPECT_FALSE(desktop->activeSelf());
}

TEST_F(SceneComponentsTest, FixedTransformIgnoresItsParentsMoves) {
    engine::GameObject* parent = engine::CreateGameObject("Plane");
    engine::GameObject* child = engine::CreateGameObject("Label", &parent->transform());
    child->transform().SetPosition({1, 1, 0});
    child->AddComponent<FixedTransform>();
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetRotationZ(90);
    Frames(1);
    EXPECT_NEAR(child->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 1, 1e-4);
    EXPECT_NEAR(child->transform().rotationZ(), 0, 1e-3);
}

TEST(LimitAngle, LimitsTheAngleAsTheEngineReportsIt) {
    struct Case {
        bool normalize;
        float min, max, angle, expected;
    };
    const Case cases[] = {
        {true, -30, 30, 350, -10},  // -10 is inside
        {true, -30, 30, 300, -30},  // -60 clamps
        {true, -30, 30, 45, 30},   {true, -30, 30, 180, 30},
        {false, 10, 80, 350, 80},  // 350 as reported, clamped to the top
        {false, 10, 80, 5, 10},
    };
    LimitAngle limit;
    for (const Case& c : cases) {
        limit.Use180Normalize = c.normalize;
        limit.MinAngle = c.min;
        limit.MaxAngle = c.max;
        EXPECT_FLOAT_EQ(limit.Limit(c.angle), c.expected) << c.angle;
    }
}

TEST_F(SceneComponentsTest, LimitAngleWritesBackAfterTheFrame) {
    engine::GameObject* gun = engine::CreateGameObject("Barrel");
    auto& limit = gun->AddComponent<LimitAngle>();
    limit.Use180Normalize = true;
    limit.MinAngle = -20;
    limit.MaxAngle = 60;
    gun->transform().SetLocalEulerAngles({0, 0, 270});
    Frames(1);
    EXPECT_FLOAT_EQ(gun->transform().localEulerAngles().z, 340.0f);  // -20, read back
}

TEST(Area, PicksInsideItsBounds) {
    engine::Random::InitState(11);
    Area area;
    area.AreaCenter = {10, 2, 5};
    area.AreaBounds = {3, 1};
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 p = area.PickPoint();
        EXPECT_GE(p.x, 7);
        EXPECT_LE(p.x, 13);
        EXPECT_GE(p.y, 1);
        EXPECT_LE(p.y, 3);
        EXPECT_EQ(p.z, 5);
    }
}

}  // namespace
