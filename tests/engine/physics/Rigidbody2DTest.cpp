#include <cmath>

#include "PhysicsTestKit.h"

namespace engine::testing {
namespace {

using Rigidbody2DTest = PhysicsTest;

TEST_F(Rigidbody2DTest, AFallingBodyLandsOnGroundAndStops) {
    // However the designer lists the ground's points, it is solid from above.
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        bool twoSided;
    };
    const Case cases[] = {
        {"left to right", {{-20, 0}, {0, 0}, {20, 0}}, false},
        {"right to left", {{20, 0}, {0, 0}, {-20, 0}}, false},
        {"two-sided", {{-20, 0}, {20, 0}}, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        GameObject& ground = Make(std::string("Ground ") + c.name, {x, 0}, "Ground");
        EdgeCollider2D& edge = Shape<EdgeCollider2D>(ground);
        edge.points = c.points;
        edge.twoSided = c.twoSided;
        GameObject& crate = Make(std::string("Crate ") + c.name, {x, 5}, "Wreck");
        Rigidbody2D& rb = Body(crate);
        Shape<BoxCollider2D>(crate);
        ContactLog& log = Log(crate);

        const int start = steps;
        Step(100);
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
        EXPECT_NEAR(crate.transform().position().x, x, 1e-3f);
        EXPECT_LT(rb.speed(), 0.01f);
        ASSERT_EQ(log.Hooks().front(), "CollisionEnter");
        EXPECT_EQ(log.Count("CollisionEnter"), 1);
        EXPECT_EQ(log.Count("CollisionExit"), 0);
        // Free fall from 4.5 m takes about 0.96 s: 48 steps, give or take one.
        EXPECT_NEAR(log.entries.front().step - start, 48, 2);
        ASSERT_EQ(log.collisions.size(), 1u);
        const Collision2D& hit = log.collisions.front();
        EXPECT_EQ(hit.collider, &edge);
        EXPECT_EQ(hit.rigidbody, nullptr);  // the ground stands on its own static body
        EXPECT_EQ(hit.otherRigidbody, &rb);
        EXPECT_EQ(&hit.gameObject(), &ground);
        ASSERT_GT(hit.contactCount, 0);
        EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // away from the ground
        EXPECT_GT(hit.relativeVelocity.y, 8.0f);             // the ground rushes up at us
        x += 100;
    }
}

TEST_F(Rigidbody2DTest, BodiesWriteTheirTransformsAndWrittenTransformsTeleport) {
    GameObject& bomb = Make("Bomb", {0, 10});
    Rigidbody2D& rb = Body(bomb);
    Shape<CircleCollider2D>(bomb);
    bomb.transform().SetPosition({0, 10, 3});  // depth is the transform's own business
    rb.SetVelocity({2, 0});
    Step(1);
    const Vector3 p = bomb.transform().position();
    EXPECT_NEAR(p.x, 0.04f, 1e-5f);
    EXPECT_LT(p.y, 10.0f);
    EXPECT_EQ(p.z, 3.0f);

    // Game code parks it elsewhere: the body jumps there and keeps its velocity.
    const Vector2 before = rb.velocity();
    bomb.transform().SetPosition({-50, -50, 3});
    bomb.transform().SetRotationZ(90);
    Step(1);
    EXPECT_NEAR(bomb.transform().position().x, -50 + 0.04f, 1e-4f);
    EXPECT_LT(bomb.transform().position().y, -50.0f);
    EXPECT_NEAR(bomb.transform().rotationZ(), 90.0f, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, before.x, 1e-5f);
    EXPECT_LT(rb.velocity().y, before.y);  // still falling, faster

    // A write between steps is seen by queries at once.
    bomb.transform().SetPosition({30, 30, 0});
    EXPECT_EQ(Physics2D::OverlapCircleAll({30, 30}, 0.1f).size(), 1u);
    EXPECT_NEAR(rb.position().x, 30.0f, 1e-6f);
}

TEST_F(Rigidbody2DTest, MovePositionAndMoveRotationTakeEffectInTheNextStep) {
    GameObject& mover = Make("Mover", {0, 0});
    Rigidbody2D& rb = Body(mover, RigidbodyType2D::Kinematic, 0);
    Shape<BoxCollider2D>(mover);
    rb.SetVelocity({0.5f, 0});

    rb.MovePosition({1, 0.5f});
    rb.MoveRotation(30);
    EXPECT_EQ(mover.transform().position().x, 0.0f);  // nothing until the step
    EXPECT_EQ(rb.position().x, 0.0f);
    Step(1);
    EXPECT_NEAR(mover.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(mover.transform().position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(mover.transform().rotationZ(), 30.0f, 1e-3f);
    // The move's own velocity is gone again; the body's velocity is back.
    EXPECT_NEAR(rb.velocity().x, 0.5f, 1e-5f);
    EXPECT_NEAR(rb.angularVelocity(), 0.0f, 1e-4f);
    Step(1);
    EXPECT_NEAR(mover.transform().position().x, 1.01f, 1e-4f);

    // Turning the short way over 0: from 30 to 350 is 40 degrees clockwise, in one step.
    rb.MoveRotation(350);
    Step(1);
    EXPECT_NEAR(mover.transform().rotationZ(), 350.0f, 1e-3f);
    // A turn beyond Box2D's quarter turn per step still arrives.
    rb.MoveRotation(170);
    Step(1);
    EXPECT_NEAR(mover.transform().rotationZ(), 170.0f, 1e-3f);
    // And a jump beyond its 2 m per step.
    rb.MovePosition({40, 0});
    Step(1);
    EXPECT_NEAR(mover.transform().position().x, 40.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, AKinematicMoveRespectsCollisions) {
    // A kinematic pusher moved step by step through a resting crate pushes it along,
    // where a teleport would leave it inside.
    GameObject& pusher = Make("Pusher", {0, 0.5f}, "Enemy");
    Rigidbody2D& rb = Body(pusher, RigidbodyType2D::Kinematic, 0);
    Shape<BoxCollider2D>(pusher);
    GameObject& crate = Make("Crate", {1.5f, 0.5f}, "Player");
    Body(crate, RigidbodyType2D::Dynamic, 0);
    Shape<BoxCollider2D>(crate);
    ContactLog& log = Log(crate);
    for (int i = 1; i <= 50; ++i) {
        rb.MovePosition({0.05f * static_cast<float>(i), 0.5f});
        Step(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.5f, 1e-3f);
    EXPECT_GT(crate.transform().position().x, 3.4f);  // at least a box width ahead
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
}

TEST_F(Rigidbody2DTest, ForceActsForOneStepImpulseAtOnce) {
    struct Case {
        ForceMode2D mode;
        float afterOne;
    };
    // Mass 2, push 10 along x: a force gives 10 / 2 * 0.02 = 0.1 m/s, an impulse 5 m/s.
    const Case cases[] = {{ForceMode2D::Force, 0.1f}, {ForceMode2D::Impulse, 5.0f}};
    float y = 0;
    for (const Case& c : cases) {
        GameObject& piece = Make("Piece", {0, y});
        Rigidbody2D& rb = Body(piece, RigidbodyType2D::Dynamic, 0);
        rb.mass = 2;
        Shape<CircleCollider2D>(piece).radius = 0.2f;
        Step(1);
        rb.AddForce({10, 0}, c.mode);
        Step(1);
        EXPECT_NEAR(rb.velocity().x, c.afterOne, 1e-4f);
        Step(3);  // the force is spent: nothing more
        EXPECT_NEAR(rb.velocity().x, c.afterOne, 1e-4f);
        y += 10;
    }
    // Mass holds however large the collider.
    GameObject& big = Make("Big", {0, 50});
    Rigidbody2D& heavy = Body(big, RigidbodyType2D::Dynamic, 0);
    heavy.mass = 2;
    Shape<BoxCollider2D>(big).size = {6, 6};
    Step(1);
    heavy.AddForce({10, 0}, ForceMode2D::Impulse);
    Step(1);
    EXPECT_NEAR(heavy.velocity().x, 5.0f, 1e-4f);

    // No body to push: kinematic, or out of the world.
    GameObject& k = Make("Kinematic", {0, 80});
    Rigidbody2D& kin = Body(k, RigidbodyType2D::Kinematic, 0);
    kin.AddForce({10, 0}, ForceMode2D::Impulse);
    Step(1);
    EXPECT_EQ(kin.velocity().x, 0.0f);
    k.SetActive(false);
    kin.AddForce({10, 0}, ForceMode2D::Impulse);
    EXPECT_EQ(kin.velocity().x, 0.0f);
}

TEST_F(Rigidbody2DTest, GravityScaleDragAndRuntimeFieldChanges) {
    GameObject& a = Make("Floater", {0, 0});
    Rigidbody2D& floater = Body(a, RigidbodyType2D::Dynamic, 0);
    GameObject& b = Make("Faller", {10, 0});
    Rigidbody2D& faller = Body(b, RigidbodyType2D::Dynamic, 2);
    Step(50);  // one second
    EXPECT_EQ(a.transform().position().y, 0.0f);
    EXPECT_NEAR(faller.velocity().y, -2 * 9.81f, 0.01f);

    // Fields written at run time reach the body before the next step.
    faller.gravityScale = 0;
    faller.SetVelocity({0, 0});
    floater.drag = 10;
    floater.SetVelocity({4, 0});
    Step(1);
    EXPECT_EQ(faller.velocity().y, 0.0f);
    EXPECT_NEAR(floater.velocity().x, 4.0f / (1 + 0.02f * 10), 1e-4f);

    // Not simulated: it stays where it is, velocity and all, until switched back on.
    floater.simulated = false;
    const float x = a.transform().position().x;
    Step(10);
    EXPECT_EQ(a.transform().position().x, x);
    floater.simulated = true;
    Step(1);
    EXPECT_GT(a.transform().position().x, x);
}

TEST_F(Rigidbody2DTest, ABodyJoinsWhenActiveLeavesWhenNotAndDiesWithItsObject) {
    GameObject& go = Make("Pooled", {0, 0});
    Rigidbody2D& rb = Body(go, RigidbodyType2D::Dynamic, 0);
    Shape<CircleCollider2D>(go);
    EXPECT_TRUE(rb.inWorld());
    EXPECT_EQ(physics.bodyCount(), 1u);
    rb.SetVelocity({3, 0});
    Step(1);

    go.SetActive(false);
    EXPECT_FALSE(rb.inWorld());
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 0u);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 5).empty());

    // Back from the pool: at rest, where its transform now is, unless given a velocity.
    go.transform().SetPosition({-50, -50, 0});
    go.SetActive(true);
    EXPECT_TRUE(rb.inWorld());
    EXPECT_EQ(rb.velocity().x, 0.0f);
    EXPECT_EQ(Physics2D::OverlapCircleAll({-50, -50}, 0.1f).size(), 1u);
    go.SetActive(false);
    rb.SetVelocity({0, 7});  // set while pooled: used when it joins
    go.SetActive(true);
    EXPECT_EQ(rb.velocity().y, 7.0f);

    rb.SetEnabled(false);  // a disabled body leaves; its collider stands alone meanwhile
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 1u);
    rb.SetEnabled(true);
    EXPECT_EQ(physics.bodyCount(), 1u);

    app.world().Destroy(&go);
    app.Frame(0.0);  // destroys happen at the end of the frame
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 0u);
}

TEST_F(Rigidbody2DTest, CollidersFindTheirBodyWhicheverComesFirst) {
    // Collider before body on one object, and a child collider made before its parent's body:
    // both move with the body once it joins, and stand alone again when it goes.
    GameObject& go = Make("Late", {0, 0});
    CircleCollider2D& own = Shape<CircleCollider2D>(go);
    GameObject* child = app.world().CreateGameObject("Child", &go.transform());
    child->transform().SetLocalPosition({0, 3, 0});
    CircleCollider2D& below = child->AddComponent<CircleCollider2D>();
    EXPECT_EQ(own.attachedRigidbody(), nullptr);
    Rigidbody2D& rb = Body(go, RigidbodyType2D::Dynamic, 0);
    EXPECT_EQ(own.attachedRigidbody(), &rb);
    EXPECT_EQ(below.attachedRigidbody(), &rb);
    rb.SetVelocity({10, 0});
    Step(10);  // 2 m
    EXPECT_EQ(Physics2D::OverlapCircleAll({2, 3}, 0.1f).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({2, 0}, 0.1f).size(), 1u);

    app.world().Destroy(&rb);
    app.Frame(0.0);
    EXPECT_EQ(own.attachedRigidbody(), nullptr);
    EXPECT_TRUE(own.inWorld());
    EXPECT_TRUE(below.inWorld());
    Step(10);  // static now: nothing moves
    EXPECT_EQ(Physics2D::OverlapCircleAll({2, 3}, 0.1f).size(), 1u);
}

TEST_F(Rigidbody2DTest, TheLoopStepsPhysicsInItsFixedSteps) {
    GameObject& go = Make("Faller", {0, 0});
    Rigidbody2D& rb = Body(go);
    for (int i = 0; i < 50; ++i) app.Frame(0.02);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(go.transform().position().y, -0.5f * 9.81f, 0.15f);

    // Paused: no steps.
    Time::SetTimeScale(0);
    const float y = go.transform().position().y;
    for (int i = 0; i < 10; ++i) app.Frame(0.02);
    EXPECT_EQ(go.transform().position().y, y);
    Time::SetTimeScale(1);
}

TEST_F(Rigidbody2DTest, ChildBodiesFollowTheirParentsWrites) {
    // A wreck piece with its own body under a moving wreck: both are written, parent first.
    GameObject& wreck = Make("Wreck", {0, 0});
    Rigidbody2D& parent = Body(wreck, RigidbodyType2D::Dynamic, 0);
    GameObject* piece = app.world().CreateGameObject("Piece", &wreck.transform());
    piece->transform().SetLocalPosition({1, 0, 0});
    Rigidbody2D& child = piece->AddComponent<Rigidbody2D>();
    child.gravityScale = 0;
    parent.SetVelocity({1, 0});
    child.SetVelocity({0, 1});
    Step(10);
    EXPECT_NEAR(wreck.transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(piece->transform().position().x, 1.0f, 1e-4f);  // its own body holds it
    EXPECT_NEAR(piece->transform().position().y, 0.2f, 1e-4f);
    EXPECT_NEAR(child.position().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
