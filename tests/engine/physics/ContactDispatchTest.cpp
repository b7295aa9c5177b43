#include <algorithm>
#include <string>

#include "PhysicsTestKit.h"

namespace engine::testing {
namespace {

using ContactDispatchTest = PhysicsTest;

// A flier (dynamic, no gravity, trigger) crossing a static trigger zone at constant speed.
struct Crossing {
    GameObject* flier;
    Rigidbody2D* body;
    ContactLog* flierLog;
    GameObject* zone;
    ContactLog* zoneLog;
};

class TriggerTest : public PhysicsTest {
protected:
    Crossing Cross(float speed, const char* flierLayer = "Player",
                   const char* zoneLayer = "Enemy") {
        Crossing c;
        c.zone = &Make("Zone", {0, 0}, zoneLayer);
        Shape<BoxCollider2D>(*c.zone, true).size = {2, 2};
        c.zoneLog = &Log(*c.zone);
        c.flier = &Make("Flier", {-3, 0}, flierLayer);
        c.body = &Body(*c.flier, RigidbodyType2D::Dynamic, 0);
        Shape<CircleCollider2D>(*c.flier, true).radius = 0.5f;
        c.flierLog = &Log(*c.flier);
        c.body->SetVelocity({speed, 0});
        return c;
    }
};

TEST_F(TriggerTest, EnterThenStayEveryStepThenExitOnBothSides) {
    // 5 m/s: 0.1 m per step. The circle overlaps the box while x is in (-1.5, 1.5): 30 steps.
    Crossing c = Cross(5);
    Step(80);
    for (ContactLog* log : {c.flierLog, c.zoneLog}) {
        const auto hooks = log->Hooks();
        ASSERT_GE(hooks.size(), 3u);
        EXPECT_EQ(hooks.front(), "TriggerEnter");
        EXPECT_EQ(hooks.back(), "TriggerExit");
        for (std::size_t i = 1; i + 1 < hooks.size(); ++i) EXPECT_EQ(hooks[i], "TriggerStay");
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_EQ(log->Count("TriggerExit"), 1);
        EXPECT_NEAR(log->Count("TriggerStay"), 30, 1);
        // A stay in every step from the enter up to the exit, none skipped.
        const int enter = log->entries.front().step;
        const int exit = log->entries.back().step;
        EXPECT_EQ(log->Count("TriggerStay"), exit - enter);
        for (int i = 1; i + 1 < static_cast<int>(log->entries.size()); ++i)
            EXPECT_EQ(log->entries[i].step, enter + i - 1);
    }
    EXPECT_EQ(c.flierLog->entries.front().other, "Zone");
    EXPECT_EQ(c.zoneLog->entries.front().other, "Flier");
    EXPECT_EQ(c.flierLog->entries.front().step, c.zoneLog->entries.front().step);
    // The flier entered when it had come within reach: about 15 steps to cover 1.5 m.
    EXPECT_NEAR(c.flierLog->entries.front().step, 16, 1);
}

TEST_F(TriggerTest, TheLayerMatrixDecidesWhoMeets) {
    struct Case {
        const char* flier;
        const char* zone;
        bool meets;
    };
    const Case cases[] = {
        {"Player", "Enemy", true},
        {"Player", "FinishLine", true},
        {"Enemy", "FinishLine", false},  // only the plane ends a fly-through level
        {"Player", "PlayerProjectile", false},
        {"Bomb", "BombCatcher", true},
        {"Napalm", "Building", true},
        {"Default", "Default", false},
    };
    for (const Case& k : cases) {
        Crossing c = Cross(5, k.flier, k.zone);
        Step(60);
        EXPECT_EQ(c.flierLog->Count("TriggerEnter"), k.meets ? 1 : 0) << k.flier << "/" << k.zone;
        EXPECT_EQ(c.zoneLog->Count("TriggerExit"), k.meets ? 1 : 0) << k.flier << "/" << k.zone;
        app.world().Destroy(c.flier);
        app.world().Destroy(c.zone);
        app.Frame(0.0);
    }
}

TEST_F(ContactDispatchTest, NonDynamicPairsNeverMeet) {
    // The rule for template authors: a kinematic body passes a static trigger unseen, so
    // anything that must meet one is dynamic (gravity 0 if it flies).
    GameObject& border = Make("DeathBorder", {0, 0}, "Border");
    Shape<BoxCollider2D>(border, true);
    ContactLog& borderLog = Log(border);
    GameObject& walker = Make("Walker", {-2, 0}, "Enemy");
    Rigidbody2D& kin = Body(walker, RigidbodyType2D::Kinematic, 0);
    Shape<BoxCollider2D>(walker);
    kin.SetVelocity({5, 0});
    GameObject& flier = Make("Flier", {-2, 5}, "Enemy");
    Rigidbody2D& dyn = Body(flier, RigidbodyType2D::Dynamic, 0);
    Shape<BoxCollider2D>(flier);
    dyn.SetVelocity({5, 0});
    GameObject& border2 = Make("DeathBorder2", {0, 5}, "Border");
    Shape<BoxCollider2D>(border2, true);
    ContactLog& border2Log = Log(border2);
    Step(50);
    EXPECT_TRUE(borderLog.entries.empty());
    EXPECT_EQ(border2Log.Count("TriggerEnter"), 1);
}

TEST_F(ContactDispatchTest, DeactivatingItselfInsideItsOwnHandler) {
    GameObject& zone = Make("Zone", {0, 0}, "Enemy");
    Shape<BoxCollider2D>(zone, true).size = {2, 2};
    ContactLog& zoneLog = Log(zone);
    GameObject& shot = Make("Shot", {-2, 0}, "PlayerProjectile");
    Rigidbody2D& rb = Body(shot, RigidbodyType2D::Dynamic, 0);
    Shape<CircleCollider2D>(shot, true).radius = 0.2f;
    ContactLog& shotLog = Log(shot);
    rb.SetVelocity({10, 0});
    // The shot returns itself to the pool on its first contact.
    shotLog.action = [&](const std::string& hook, Collider2D&) {
        if (hook == "TriggerEnter") shot.SetActive(false);
    };
    Step(20);
    EXPECT_EQ(shotLog.Hooks(), std::vector<std::string>{"TriggerEnter"});
    // The zone heard the enter in the same step and the exit after the next one.
    ASSERT_EQ(zoneLog.Hooks(), (std::vector<std::string>{"TriggerEnter", "TriggerExit"}));
    EXPECT_EQ(zoneLog.entries[1].step, zoneLog.entries[0].step + 1);
    EXPECT_EQ(zoneLog.entries[1].other, "Shot");
    EXPECT_FALSE(rb.inWorld());

    // Back from the pool inside the zone: it meets it again.
    shotLog.action = nullptr;
    shot.transform().SetPosition({0, 0, 0});
    shot.SetActive(true);
    Step(2);
    EXPECT_EQ(shotLog.Count("TriggerEnter"), 2);
    EXPECT_EQ(zoneLog.Count("TriggerEnter"), 2);
}

TEST_F(ContactDispatchTest, HandlersMayDestroySpawnAndChangeVelocities) {
    // Three shots fly into one target in the same step. The first hit destroys the target,
    // spawns a blast collider and sends another shot backwards; every shot kills itself.
    GameObject& target = Make("Target", {0, 0}, "Enemy");
    Body(target, RigidbodyType2D::Dynamic, 0);
    Shape<BoxCollider2D>(target, true);
    ContactLog& targetLog = Log(target);
    std::vector<Rigidbody2D*> shots;
    for (int i = 0; i < 3; ++i) {
        GameObject& s =
            Make("Shot" + std::to_string(i), {-1.5f, 0.3f * (i - 1)}, "PlayerProjectile");
        Rigidbody2D& rb = Body(s, RigidbodyType2D::Dynamic, 0);
        Shape<CircleCollider2D>(s, true).radius = 0.1f;
        rb.SetVelocity({10, 0});
        ContactLog& log = Log(s);
        log.action = [&, self = &s](const std::string& hook, Collider2D&) {
            if (hook == "TriggerEnter") app.world().Destroy(self);
        };
        shots.push_back(&rb);
    }
    int spawned = 0;
    std::vector<std::string> heard;  // the log dies with the target
    targetLog.action = [&](const std::string& hook, Collider2D& other) {
        heard.push_back(hook);
        if (hook != "TriggerEnter" || spawned) return;
        ++spawned;
        app.world().Destroy(&target);
        GameObject& blast = Make("Blast", {0, 0}, "Bomb");
        Shape<CircleCollider2D>(blast, true).radius = 3;
        for (Rigidbody2D* rb : shots)
            if (&rb->gameObject() != &other.gameObject()) rb->SetVelocity({-10, 0});
    };
    for (int i = 0; i < 10; ++i) {
        Step(1);
        app.Frame(0.0);  // the frame's end runs the destroys
    }
    EXPECT_EQ(spawned, 1);
    // The target was still there for the rest of its step: all three shots met it at once.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "TriggerEnter"), 3);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "TriggerStay"), 3);  // in the same step
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "TriggerExit"), 0);  // gone, untold
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 1u);  // the blast
}

TEST_F(ContactDispatchTest, ContactsReachTheBodysObjectForAChildCollider) {
    GameObject& plane = Make("Plane", {-3, 0}, "Player");
    Rigidbody2D& rb = Body(plane, RigidbodyType2D::Dynamic, 0);
    ContactLog& planeLog = Log(plane);
    GameObject* wing = app.world().CreateGameObject("Wing", &plane.transform());
    wing->SetLayer(Layer("Player"));
    wing->transform().SetLocalPosition({0, 2, 0});
    CircleCollider2D& wingCollider = wing->AddComponent<CircleCollider2D>();
    wingCollider.isTrigger = true;
    ContactLog& wingLog = Log(*wing);
    EXPECT_EQ(wingCollider.attachedRigidbody(), &rb);

    GameObject& pickup = Make("Pickup", {0, 2}, "Pickup");
    Shape<BoxCollider2D>(pickup, true);
    rb.SetVelocity({5, 0});
    Step(60);
    EXPECT_EQ(wingLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(planeLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(planeLog.entries.front().other, "Pickup");
    EXPECT_EQ(wingLog.Count("TriggerExit"), 1);
}

TEST_F(ContactDispatchTest, SimulatedOffEndsContactsAndStopsThem) {
    GameObject& ground = Make("Ground", {0, 0}, "Ground");
    Shape<EdgeCollider2D>(ground).points = {{-10, 0}, {10, 0}};
    GameObject& patch = Make("Napalm", {0, 1}, "Napalm");
    Rigidbody2D& rb = Body(patch);
    Shape<CircleCollider2D>(patch).radius = 0.3f;
    ContactLog& log = Log(patch);
    Step(40);
    ASSERT_EQ(log.Count("CollisionEnter"), 1);
    const int stays = log.Count("CollisionStay");
    EXPECT_GT(stays, 10);

    rb.simulated = false;
    Step(10);
    EXPECT_EQ(log.Count("CollisionExit"), 1);
    EXPECT_EQ(log.Count("CollisionStay"), stays);  // no more after it left
    EXPECT_TRUE(rb.inWorld());
}

TEST_F(ContactDispatchTest, DisabledComponentsAndInactiveObjectsHearNothing) {
    GameObject& zone = Make("Zone", {0, 0}, "Enemy");
    Shape<BoxCollider2D>(zone, true);
    ContactLog& quiet = Log(zone);
    quiet.SetEnabled(false);
    ContactLog& loud = Log(zone);
    GameObject& flier = Make("Flier", {0, 0}, "Player");
    Body(flier, RigidbodyType2D::Dynamic, 0);
    Shape<CircleCollider2D>(flier, true);
    Step(3);
    EXPECT_TRUE(quiet.entries.empty());
    EXPECT_EQ(loud.Count("TriggerEnter"), 1);
    EXPECT_EQ(loud.Count("TriggerStay"), 3);
}

TEST_F(ContactDispatchTest, FlipsAndResizesKeepContactsGoing) {
    GameObject& zone = Make("Unit", {0, 0}, "Enemy");
    Shape<BoxCollider2D>(zone, true).size = {4, 4};
    ContactLog& log = Log(zone);
    GameObject& plane = Make("Plane", {0, 0}, "Player");
    Body(plane, RigidbodyType2D::Dynamic, 0);
    BoxCollider2D& hull = Shape<BoxCollider2D>(plane, true);
    hull.size = {1, 0.4f};
    hull.offset = {0, 0.5f};
    Step(2);
    ASSERT_EQ(log.Count("TriggerEnter"), 1);

    // Flying left, the plane is drawn upside up: its shape mirrors, its contacts go on.
    plane.transform().SetLocalScale({1, -1, 1});
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, -0.5f}, 0.05f, LayerMask::GetMask({"Player"})).size(),
              1u);
    EXPECT_TRUE(
        Physics2D::OverlapCircleAll({0, 0.5f}, 0.05f, LayerMask::GetMask({"Player"})).empty());
    Step(2);
    hull.size = {2, 0.8f};
    Step(2);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
    EXPECT_EQ(log.Count("TriggerExit"), 0);
    EXPECT_EQ(log.Count("TriggerStay"), 6);

    // Turning solid is another kind of contact: the trigger contact ends.
    hull.isTrigger = false;
    Step(2);
    EXPECT_EQ(log.Count("TriggerExit"), 1);
    EXPECT_EQ(log.Count("TriggerEnter"), 2);  // the zone is still a trigger
}

TEST_F(ContactDispatchTest, ChangingTheLayerAtRunTimeRefilters) {
    GameObject& zone = Make("Zone", {0, 0}, "Enemy");
    Shape<BoxCollider2D>(zone, true);
    ContactLog& log = Log(zone);
    GameObject& flier = Make("Flier", {0, 0}, "Player");
    Body(flier, RigidbodyType2D::Dynamic, 0);
    Shape<CircleCollider2D>(flier, true);
    Step(2);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
    flier.SetLayer(Layer("Wreck"));  // wrecks meet only the ground
    Step(2);
    EXPECT_EQ(log.Count("TriggerExit"), 1);
    flier.SetLayer(Layer("Player"));
    Step(3);
    EXPECT_EQ(log.Count("TriggerEnter"), 2);
}

// Writes down the contact points of every solid stay, by the other side's name.
class StayPoints : public Component {
public:
    struct Seen {
        std::string other;
        Collision2D collision;
    };
    std::vector<Seen> stays;
    void OnCollisionStay2D(Collision2D& c) override {
        stays.push_back({c.collider->gameObject().name(), c});
    }
};

TEST_F(ContactDispatchTest, EveryStayCarriesItsOwnPairsContact) {
    // Three boxes resting on one ground: the ground hears each of them every step, each with
    // the points under that box and the normal pointing down into the ground.
    GameObject& ground = Make("Ground", {0, -0.5f}, "Ground");
    Shape<BoxCollider2D>(ground).size = {30, 1};
    StayPoints& groundSide = ground.AddComponent<StayPoints>();
    const float xs[3] = {-6, 0, 7};
    std::vector<StayPoints*> boxSides;
    for (int i = 0; i < 3; ++i) {
        GameObject& box = Make("Box" + std::to_string(i), {xs[i], 0.5f}, "Napalm");
        Body(box).freezeRotation = true;
        Shape<BoxCollider2D>(box);
        boxSides.push_back(&box.AddComponent<StayPoints>());
    }
    Step(10);
    ASSERT_EQ(groundSide.stays.size(), 30u);
    for (const StayPoints::Seen& seen : groundSide.stays) {
        const int i = seen.other.back() - '0';
        ASSERT_GT(seen.collision.contactCount, 0) << seen.other;
        for (int k = 0; k < seen.collision.contactCount; ++k) {
            const ContactPoint2D& p = seen.collision.GetContact(k);
            EXPECT_NEAR(p.point.x, xs[i], 0.55f) << seen.other;
            EXPECT_NEAR(p.point.y, 0, 0.05f);
            EXPECT_NEAR(p.normal.y, -1, 1e-3f);
        }
    }
    for (StayPoints* box : boxSides) {
        ASSERT_EQ(box->stays.size(), 10u);
        EXPECT_EQ(box->stays.back().other, "Ground");
        ASSERT_GT(box->stays.back().collision.contactCount, 0);
        EXPECT_NEAR(box->stays.back().collision.GetContact(0).normal.y, 1, 1e-3f);
    }
}

TEST_F(ContactDispatchTest, AStayGoesOnWhileAnyPartOfALineIsTouched) {
    // A box sliding along a line of several segments touches one or two of them at a time;
    // as it leaves one segment for the next the pair goes on, with a point in every stay.
    GameObject& ground = Make("Ground", {0, 0}, "Ground");
    Shape<EdgeCollider2D>(ground).points = {{-10, 0}, {-1, 0}, {1, 0}, {10, 0}};
    GameObject& box = Make("Box", {-3, 0.25f}, "Napalm");
    Rigidbody2D& rb = Body(box, RigidbodyType2D::Dynamic, 0);
    rb.freezeRotation = true;
    Shape<BoxCollider2D>(box).size = {0.5f, 0.5f};
    StayPoints& stays = box.AddComponent<StayPoints>();
    ContactLog& log = Log(box);
    rb.SetVelocity({0, -0.5f});
    Step(5);
    ASSERT_EQ(log.Count("CollisionEnter"), 1);
    for (int i = 0; i < 150; ++i) {
        rb.SetVelocity({4, -0.5f});  // 6 m across both joints, pressed onto the line
        Step();
    }
    EXPECT_GT(box.transform().position().x, 2.5f);
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
    EXPECT_EQ(log.Count("CollisionExit"), 0);
    ASSERT_EQ(static_cast<int>(stays.stays.size()), log.Count("CollisionStay"));
    for (const StayPoints::Seen& seen : stays.stays) EXPECT_GT(seen.collision.contactCount, 0);
}

TEST_F(ContactDispatchTest, StaysReachOnlyTheirListenersAndThoseDerivedFromThem) {
    class Derived : public StayPoints {};
    class Deaf : public Component {
    public:
        int calls = 0;
        void OnCollisionEnter2D(Collision2D&) override { ++calls; }
    };
    GameObject& ground = Make("Ground", {0, -0.5f}, "Ground");
    Shape<BoxCollider2D>(ground).size = {10, 1};
    Deaf& deaf = ground.AddComponent<Deaf>();
    GameObject& box = Make("Box", {0, 0.5f}, "Napalm");
    Body(box);
    Shape<BoxCollider2D>(box);
    Derived& derived = box.AddComponent<Derived>();
    Step(4);
    EXPECT_EQ(deaf.calls, 1);
    EXPECT_EQ(derived.stays.size(), 4u);
}

}  // namespace
}  // namespace engine::testing
