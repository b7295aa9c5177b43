/*
 * Checks the turning helpers and the collision proxy against a real physics system. The fixture
 * runs an application whose physics advances one fixed step per frame, so results can be worked
 * out as speed times 0.02. Helpers act on the body, and the outcome is read after a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/foundation/Utils.h"

namespace {

class PhysicsUtilsTest : public ::testing::Test {
protected:
    PhysicsUtilsTest() { app.AddSystem<engine::PhysicsSystem>(); }

    // Without gravity the body moves only as a test tells it to. It has no collider, so a test
    // about contacts adds one.
    engine::GameObject& Plane() {
        engine::GameObject* go = engine::CreateGameObject("Plane");
        auto& body = go->AddComponent<engine::Rigidbody2D>();
        body.gravityScale = 0;
        return *go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Frame(0.02);  // one physics step each
    }

    // The 0.02 here has to match the frame time in Frames, or a frame would no longer be exactly
    // one physics step.
    engine::Application app{engine::Application::Settings{true, 0.02}};
};

TEST_F(PhysicsUtilsTest, PhysLookAtTurnsTheBodyPartWayTowardsTheTarget) {
    engine::GameObject& plane = Plane();
    auto& body = *plane.GetComponent<engine::Rigidbody2D>();
    // Target straight up (90°); speed 10 × fixed step 0.02 = a fifth of the way per call.
    Utils::PhysLookAt({0, 10}, body, plane.transform(), 10, 0, true);
    Frames(1);
    // A fifth of 90° is 18°, and the transform has to follow the body.
    EXPECT_NEAR(body.rotation(), 18.0f, 0.05f);
    EXPECT_NEAR(plane.transform().rotationZ(), 18.0f, 0.05f);
}

TEST_F(PhysicsUtilsTest, PhysRotateTowardsTurnsBySpeedTimesTheStep) {
    engine::GameObject& plane = Plane();
    auto& body = *plane.GetComponent<engine::Rigidbody2D>();
    Utils::PhysRotateTowards({-5, 1}, body, 100, 0);  // target on the left: counter-clockwise
    Frames(1);
    // 100 degrees a second for 0.02 s is 2°. The second call turns the other way by the same
    // amount, so the body ends at 0° again.
    EXPECT_NEAR(body.rotation(), 2.0f, 0.01f);
    Utils::PhysRotateTowards({5, 1}, body, 100, 0);
    Frames(1);
    EXPECT_NEAR(body.rotation(), 0.0f, 0.01f);
}

}  // namespace

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/foundation/CollisionProxy.h"

namespace {

TEST_F(PhysicsUtilsTest, CollisionProxyForwardsEnterStayAndExit) {
    engine::GameObject* finish = engine::CreateGameObject("FlightEnd");
    finish->SetLayer(engine::LayerMask::NameToLayer("FinishLine"));  // the player meets it
    finish->AddComponent<engine::BoxCollider2D>().isTrigger = true;
    auto& proxy = finish->AddComponent<Skivra::CollisionProxy>();
    std::vector<std::string> seen;
    auto entered = proxy.TriggerEnteredSignal.Connect(
        [&](engine::Collider2D& c) { seen.push_back("enter " + c.gameObject().name()); });
    auto staying = proxy.TriggerStayingSignal.Connect([&](engine::Collider2D&) {
        // Stay is signalled over and over while the two overlap, so repeats are folded into one
        // entry. The list then does not depend on how many steps the crossing takes.
        if (seen.empty() || seen.back() != "stay") seen.push_back("stay");
    });
    auto exited = proxy.TriggerExitedSignal.Connect(
        [&](engine::Collider2D& c) { seen.push_back("exit " + c.gameObject().name()); });

    engine::GameObject& plane = Plane();
    plane.SetLayer(engine::LayerMask::NameToLayer("Player"));
    plane.AddComponent<engine::CircleCollider2D>();
    // The plane is moved aside before any frame runs, so physics first sees it outside the trigger
    // and the enter is a real one. At speed 10, 60 frames of 0.02 s carry it 12 units, from x = -3
    // to x = 9, right through the trigger at the origin.
    plane.transform().SetPosition({-3, 0, 0});
    plane.GetComponent<engine::Rigidbody2D>()->SetVelocity({10, 0});
    Frames(60);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Plane", "stay", "exit Plane"}));
}

}  // namespace
