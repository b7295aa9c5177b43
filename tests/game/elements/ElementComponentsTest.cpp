/*
 * Runs small object components in an Application with physics, stepped by hand in frames of 0.1 s,
 * so a delay can be checked by counting frames. The timer objects are set up while inactive and
 * start waiting once activated; the angle limiter and the push are checked after a frame has
 * passed.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/elements/BaseObject.h"
#include "game/elements/DeactivationTimer.h"
#include "game/elements/LimitAngle.h"

namespace {

using namespace Skivra;

class ElementComponentsTest : public ::testing::Test {
protected:
    ElementComponentsTest() { app.AddSystem<engine::PhysicsSystem>(); }
    // Frames of 0.1 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Frame(0.1);
    }
    engine::Application app{engine::Application::Settings{true, 0.1}};
};

TEST_F(ElementComponentsTest, DeactivationTimerDisposesAfterItsDelayEachTimeItIsEnabled) {
    // Fields are set before the object wakes, as a template sets them.
    engine::GameObject* go = engine::CreateGameObject("Smoke");
    go->SetActive(false);
    // Unlike the raw pointer, the handle can still be tested once the object is destroyed.
    engine::Handle<engine::GameObject> handle = go;
    auto& timer = go->AddComponent<DeactivationTimer>();
    timer.Delay = 0.35f;
    go->SetActive(true);
    // Three frames are 0.3 s, short of the 0.35 s delay; two more make 0.5 s, past it.
    Frames(3);
    EXPECT_TRUE(go->activeSelf());
    Frames(2);
    EXPECT_FALSE(go->activeSelf());  // back to the pool

    go->SetActive(true);  // taken out again: a new wait
    Frames(3);
    EXPECT_TRUE(go->activeSelf());
    // Changed in the middle of the wait and still obeyed: the flag counts when the delay runs out,
    // not when it starts.
    timer.UsePool = false;
    Frames(2);
    EXPECT_FALSE(handle);  // destroyed
}

TEST_F(ElementComponentsTest, DeactivationTimerWaitsOnGameTime) {
    engine::GameObject* go = engine::CreateGameObject("Smoke");
    go->SetActive(false);
    go->AddComponent<DeactivationTimer>().Delay = 0.15f;
    go->SetActive(true);
    // Five frames would be 0.5 s, well past the delay, but at scale 0 no game time passes.
    engine::Time::SetTimeScale(0);
    Frames(5);
    EXPECT_TRUE(go->activeSelf());
    engine::Time::SetTimeScale(1);
    Frames(3);
    EXPECT_FALSE(go->activeSelf());
}

TEST(LimitAngle, LimitsTheAngleAsTheEngineReportsIt) {
    struct Case {
        bool normalize;
        float min, max, angle, expected;
    };
    // With normalising on, angles above 180 turn negative before the clamp; 180 itself stays
    // positive and so ends at 30, not -30.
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

TEST_F(ElementComponentsTest, LimitAngleWritesBackAfterTheFrame) {
    engine::GameObject* gun = engine::CreateGameObject("Barrel");
    auto& limit = gun->AddComponent<LimitAngle>();
    limit.Use180Normalize = true;
    limit.MinAngle = -20;
    limit.MaxAngle = 60;
    // 270 normalises to -90, which clamps to -20.
    gun->transform().SetLocalEulerAngles({0, 0, 270});
    Frames(1);
    EXPECT_FLOAT_EQ(gun->transform().localEulerAngles().z, 340.0f);  // -20, read back
}

TEST_F(ElementComponentsTest, PushNeedsARigidBody) {
    engine::GameObject& wreck = *engine::CreateGameObject("Wreck");
    // Without gravity, only the push can move the wreck.
    wreck.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
    auto& pushed = wreck.AddComponent<BaseObject>();
    pushed.Push({0, 5}, engine::ForceMode2D::Impulse);
    Frames(1);
    EXPECT_GT(wreck.GetComponent<engine::Rigidbody2D>()->velocity().y, 0.1f);

    engine::GameObject* still = engine::CreateGameObject("Sign");
    // Lacking a body, the push has no effect and must not fail.
    still->AddComponent<BaseObject>().Push({0, 5}, engine::ForceMode2D::Impulse);
    Frames(1);
    EXPECT_EQ(still->transform().position(), engine::Vector3());
}

}  // namespace
