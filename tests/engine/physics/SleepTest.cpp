#include <box2d/box2d.h>

#include <functional>

#include "PhysicsTestKit.h"

namespace engine::testing {
namespace {

// Resting bodies sleep; everything the engine lets game code do to a body, or to what it rests
// on, wakes it in time for the next step.
class SleepTest : public PhysicsTest {
protected:
    struct Rest {
        GameObject* ground;
        GameObject* crate;
        Rigidbody2D* body;
    };

    // A crate on its own stretch of ground at `x`, stepped until it sleeps.
    Rest CrateAsleep(float x) {
        GameObject& ground = Make("Ground", {x, 0}, "Ground");
        Shape<BoxCollider2D>(ground).size = {8, 1};
        GameObject& crate = Make("Crate", {x, 1.0f}, "Enemy");
        Rigidbody2D& rb = Body(crate);
        Shape<BoxCollider2D>(crate);
        Step(60);
        return {&ground, &crate, &rb};
    }
    static bool Asleep(const Rigidbody2D& rb) { return rb.body() && !rb.body()->IsAwake(); }
};

TEST_F(SleepTest, ARestingBodySleepsAndStillHearsItsStays) {
    const Rest rest = CrateAsleep(0);
    ASSERT_TRUE(Asleep(*rest.body));
    EXPECT_NEAR(rest.crate->transform().position().y, 1.0f, 0.02f);
    EXPECT_EQ(rest.body->velocity(), Vector2());

    ContactLog& log = Log(*rest.crate);
    Step(5);
    EXPECT_TRUE(Asleep(*rest.body));
    EXPECT_EQ(log.Count("CollisionStay"), 5) << "a sleeping pair still touches";
    EXPECT_EQ(log.Count("CollisionExit"), 0);
}

TEST_F(SleepTest, WhatGameCodeDoesToASleepingBodyMovesItInTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(Rest&)> act;
        // Whether the crate has moved as it should, from where it slept.
        std::function<bool(Vector2 from, Vector2 now, float angle)> moved;
    };
    auto rose = [](Vector2 from, Vector2 now, float) { return now.y > from.y + 1e-3f; };
    auto right = [](Vector2 from, Vector2 now, float) { return now.x > from.x + 1e-3f; };
    auto turned = [](Vector2, Vector2, float angle) { return angle > 0.1f && angle < 359.9f; };
    const Case cases[] = {
        {"teleported up, it falls from there",
         [](Rest& r) {
             r.crate->transform().SetPosition({r.crate->transform().position().x, 5});
         },
         [](Vector2, Vector2 now, float) { return now.y < 5 && now.y > 4.9f; }},
        {"velocity set",
         [](Rest& r) {
             r.body->SetVelocity({3, 0});
         },
         right},
        {"impulse",
         [](Rest& r) {
             r.body->AddForce({0, 8}, ForceMode2D::Impulse);
         },
         rose},
        {"force",
         [](Rest& r) {
             r.body->AddForce({0, 200});
         },
         rose},
        {"spin", [](Rest& r) { r.body->SetAngularVelocity(90); }, turned},
        {"moved by MovePosition",
         [](Rest& r) {
             r.body->MovePosition(r.body->position() + Vector2{0.5f, 0});
         },
         right},
        {"turned by MoveRotation", [](Rest& r) { r.body->MoveRotation(120); }, turned},
        {"gravity turned over", [](Rest& r) { r.body->gravityScale = -1; }, rose},
        {"the ground beneath taken away",
         [](Rest& r) { r.ground->GetComponent<BoxCollider2D>()->SetEnabled(false); },
         [](Vector2 from, Vector2 now, float) { return now.y < from.y - 1e-3f; }},
        {"the ground beneath destroyed",
         [this](Rest& r) {
             app.world().Destroy(r.ground);
             app.Frame(0.0);
         },
         [](Vector2 from, Vector2 now, float) { return now.y < from.y - 1e-3f; }},
        {"the ground beneath slid away",
         [](Rest& r) {
             r.ground->transform().SetPosition({r.ground->transform().position().x, -3});
         },
         [](Vector2 from, Vector2 now, float) { return now.y < from.y - 1e-3f; }},
        {"out of the simulation and back",
         [](Rest& r) {
             r.body->simulated = false;
             r.crate->transform().SetPosition(r.crate->transform().position() + Vector3{0, 2, 0});
         },
         nullptr},
        // Last, as it changes the world for every body.
        {"the world's gravity turned sideways",
         [](Rest&) {
             Physics2D::SetGravity({6, -9.81f});
         },
         right},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rest rest = CrateAsleep(x);
        x += 20;
        ASSERT_TRUE(Asleep(*rest.body));
        const Vector2 from = rest.body->position();
        c.act(rest);
        if (!c.moved) {  // back in after a step out, it falls again
            Step();
            rest.body->simulated = true;
        }
        Step(2);
        EXPECT_FALSE(Asleep(*rest.body));
        if (!c.moved) {
            EXPECT_LT(rest.body->position().y, from.y + 2);
            EXPECT_GT(rest.body->position().y, from.y + 1.5f);
            continue;
        }
        const Vector3 now = rest.crate->transform().position();
        EXPECT_TRUE(c.moved(from, {now.x, now.y}, rest.crate->transform().rotationZ()))
            << "from (" << from.x << ", " << from.y << ") to (" << now.x << ", " << now.y
            << "), turned " << rest.crate->transform().rotationZ();
    }
}

TEST_F(SleepTest, ASleepingBodyMeetsATriggerThatComesToIt) {
    struct Case {
        const char* name;
        std::function<void(GameObject& trigger, Vector2 at)> bring;
    };
    const Case cases[] = {
        {"moved onto it",
         [](GameObject& t, Vector2 at) {
             t.transform().SetPosition({at.x, at.y, 0});
         }},
        {"switched on over it",
         [](GameObject& t, Vector2 at) {
             BoxCollider2D* box = t.GetComponent<BoxCollider2D>();
             box->SetEnabled(false);
             t.transform().SetPosition({at.x, at.y, 0});
             box->SetEnabled(true);
         }},
        {"grown over it",
         [](GameObject& t, Vector2 at) {
             t.transform().SetPosition({at.x + 3, at.y, 0});
             t.GetComponent<BoxCollider2D>()->size = {7, 1};
         }},
        {"on a static body, moved onto it",
         [this](GameObject& t, Vector2 at) {
             t.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Static;
             Step(40);
             t.transform().SetPosition({at.x, at.y, 0});
         }},
        {"moved onto a layer it meets",
         [this](GameObject& t, Vector2 at) {
             t.SetLayer(LayerMask::NameToLayer("Tree"));  // meets no enemy
             t.transform().SetPosition({at.x, at.y, 0});
             Step(40);  // the crate, woken by the move, sleeps again
             t.SetLayer(LayerMask::NameToLayer("Border"));
         }},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rest rest = CrateAsleep(x);
        x += 20;
        // A static trigger (no body of its own) waiting far off.
        GameObject& trigger = Make("Trigger", {x - 20, 30}, "Border");
        Shape<BoxCollider2D>(trigger, true).size = {1, 1};
        Step();
        ASSERT_TRUE(Asleep(*rest.body));
        ContactLog& log = Log(*rest.crate);
        c.bring(trigger, rest.body->position());
        Step(3);
        EXPECT_EQ(log.Count("TriggerEnter"), 1);
    }
}

TEST_F(SleepTest, WhatSleepsOnAMovingPlatformFallsWhenItIsTakenAway) {
    for (const RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        const float x = type == RigidbodyType2D::Kinematic ? 0.0f : 50.0f;
        // Buildings stand on the ground and bombs lie on buildings.
        GameObject& platform = Make("Platform", {x, 0}, "Building");
        Body(platform, type).freezeRotation = true;
        Shape<BoxCollider2D>(platform).size = {4, 1};
        GameObject& crate = Make("Crate", {x, 1.0f}, "Bomb");
        Rigidbody2D& rb = Body(crate);
        Shape<BoxCollider2D>(crate);
        if (type == RigidbodyType2D::Dynamic) {
            // A dynamic platform needs ground of its own.
            GameObject& ground = Make("Ground", {x, -1}, "Ground");
            Shape<BoxCollider2D>(ground).size = {8, 1};
        }
        Step(60);
        ASSERT_TRUE(Asleep(rb));
        const float rested = crate.transform().position().y;
        platform.transform().SetPosition({x + 10, platform.transform().position().y, 0});
        Step(3);
        // Three steps of free fall take it down by 2.4 cm.
        EXPECT_LT(crate.transform().position().y, rested - 0.02f) << "falls where the platform was";
    }
}

// Queries bring the world up to date with every kind of transform write made since the last
// step or query, even when a query has just looked and found that nothing had moved: for a
// collider standing on its own and for one carried by its holder's body.
TEST_F(SleepTest, AQueryAfterAnyTransformWriteSeesTheNewPlace) {
    struct Case {
        const char* name;
        std::function<void(Transform& box, Transform& holder)> write;
        Vector2 expected;  // where the box's centre is afterwards; it starts at (11, 0)
    };
    const Case cases[] = {
        {"SetPosition",
         [](Transform& b, Transform&) {
             b.SetPosition({5, 0, 0});
         },
         {5, 0}},
        {"SetLocalPosition",
         [](Transform& b, Transform&) {
             b.SetLocalPosition({0, 5, 0});
         },
         {10, 5}},
        {"the holder moved",
         [](Transform&, Transform& h) {
             h.SetPosition({-5, 0, 0});
         },
         {-4, 0}},
        {"the holder turned", [](Transform&, Transform& h) { h.SetRotationZ(90); }, {10, 1}},
        {"the holder rotated", [](Transform&, Transform& h) { h.Rotate(180); }, {9, 0}},
        {"the holder's euler angles",
         [](Transform&, Transform& h) {
             h.SetLocalEulerAngles({0, 0, 270});
         },
         {10, -1}},
        {"the holder scaled",
         [](Transform&, Transform& h) {
             h.SetLocalScale({4, 1, 1});
         },
         {14, 0}},
        {"taken from the holder, keeping its local place",
         [](Transform& b, Transform&) { b.SetParent(nullptr, false); },
         {1, 0}},
    };
    const LayerMask all = LayerMask::Everything();
    for (const bool carried : {false, true})
        for (const Case& c : cases) {
            // A collider taken from under its body moves with that body until it is next
            // enabled (a limit in docs/physics.md), so that case is for the standing one.
            if (carried && std::string(c.name).starts_with("taken from")) continue;
            SCOPED_TRACE(std::string(c.name) + (carried ? ", carried by a body" : ""));
            GameObject& holder = Make("Holder", {10, 0});
            if (carried) Body(holder, RigidbodyType2D::Kinematic, 0);
            GameObject* box = app.world().CreateGameObject("Box", &holder.transform());
            box->transform().SetLocalPosition({1, 0, 0});
            const BoxCollider2D& shape = Shape<BoxCollider2D>(*box);
            auto seen = [&](Vector2 at) {
                return Physics2D::OverlapCircleAll(at, 0.1f, all).size() == 1 &&
                       Physics2D::Raycast(at + Vector2{0, 3}, Vector2::down(), 3, all).collider ==
                           &shape;
            };
            ASSERT_TRUE(seen({11, 0}));  // this query finds everything in place
            c.write(box->transform(), holder.transform());
            EXPECT_TRUE(seen(c.expected));
            EXPECT_FALSE(seen({11, 0}));
            if (!box->transform().parent()) app.world().Destroy(box);
            app.world().Destroy(&holder);
            app.Frame(0.0);
        }
}

TEST_F(SleepTest, ARayAfterASleepingBodyIsTeleportedMeetsItThere) {
    Rest rest = CrateAsleep(0);
    ASSERT_TRUE(Asleep(*rest.body));
    const LayerMask wrecks = LayerMask::GetMask({"Enemy"});
    ASSERT_TRUE(Physics2D::Raycast({0, 10}, Vector2::down(), 20, wrecks));
    rest.crate->transform().SetPosition({6, 1, 0});
    EXPECT_FALSE(Physics2D::Raycast({0, 10}, Vector2::down(), 20, wrecks));
    const RaycastHit2D hit = Physics2D::Raycast({6, 10}, Vector2::down(), 20, wrecks);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.rigidbody(), rest.body);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    // A field written without any transform write reaches the next query all the same.
    rest.crate->GetComponent<BoxCollider2D>()->size = {1, 3};
    EXPECT_NEAR(Physics2D::Raycast({6, 10}, Vector2::down(), 20, wrecks).point.y, 2.5f, 1e-3f);
    rest.body->simulated = false;
    EXPECT_FALSE(Physics2D::Raycast({6, 10}, Vector2::down(), 20, wrecks));
}

}  // namespace
}  // namespace engine::testing
