#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using nlohmann::ordered_json;

namespace {

// A small world with named bodies, each with one tag per fixture group.
class WorldFixture : public ::testing::Test {
protected:
    struct Thing {
        FixtureTag tag;
        b2Body* body = nullptr;
    };

    explicit WorldFixture(PhysicsSettings settings = PhysicsSettings())
        : world(std::make_unique<PhysicsWorld>(settings)) {}

    Thing& Add(b2BodyType type, b2Vec2 pos, int layer, std::uint64_t id) {
        things.push_back(std::make_unique<Thing>());
        Thing& t = *things.back();
        t.tag.id = id;
        t.tag.layer = layer;
        b2BodyDef def;
        def.type = type;
        def.position = pos;
        t.body = world->CreateBody(def);
        return t;
    }
    void AddCircle(Thing& t, float radius, bool sensor, b2Vec2 at = {0, 0}) {
        b2CircleShape shape;
        shape.m_radius = radius;
        shape.m_p = at;
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.isSensor = sensor;
        world->CreateFixture(t.body, def, t.tag);
    }
    void AddBox(Thing& t, float hx, float hy, bool sensor) {
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.isSensor = sensor;
        world->CreateFixture(t.body, def, t.tag);
    }
    // Ground as a one-sided chain, solid side up: its vertices run right to left.
    void AddGround(Thing& t, std::vector<b2Vec2> points) {
        b2ChainShape chain;
        chain.CreateChain(points.data(), static_cast<int>(points.size()), points.front(),
                          points.back());
        b2FixtureDef def;
        def.shape = &chain;
        world->CreateFixture(t.body, def, t.tag);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.02f);
    }
    static int Count(const std::vector<ContactEvent>& events, ContactEvent::Kind kind) {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const auto& e) { return e.kind == kind; }));
    }

    std::unique_ptr<PhysicsWorld> world;
    std::vector<std::unique_ptr<Thing>> things;
};

PhysicsSettings TwoLayerSettings() {
    // Layer 3 meets layer 20, layer 31 meets nothing: more layers than Box2D's 16 bits.
    ordered_json j = ordered_json::parse(R"({
        "layers": { "Default": 0, "A": 3, "B": 20, "Loner": 31 },
        "collisions": { "A": ["B"] } })");
    return PhysicsSettings::FromJson(j, "test");
}

}  // namespace

TEST(PhysicsSettingsTest, MatrixIsSymmetricAndListedPairsOnly) {
    const PhysicsSettings s = TwoLayerSettings();
    EXPECT_TRUE(s.Collides(3, 20));
    EXPECT_TRUE(s.Collides(20, 3));
    EXPECT_FALSE(s.Collides(3, 3));
    EXPECT_FALSE(s.Collides(31, 31));
    EXPECT_FALSE(s.Collides(0, 0));
    EXPECT_EQ(s.NameToLayer("Loner"), 31);
    EXPECT_EQ(s.LayerToName(20), "B");
    EXPECT_EQ(s.LayerToName(7), "");
    EXPECT_EQ(s.NameToLayer("Nope"), -1);
    EXPECT_FALSE(s.Collides(-1, 3));
    EXPECT_FALSE(s.Collides(3, 32));
}

TEST(PhysicsSettingsTest, WithoutAMatrixEveryLayerMeetsEveryLayer) {
    const PhysicsSettings s;
    EXPECT_TRUE(s.Collides(0, 31));
    EXPECT_TRUE(s.Collides(17, 17));
    EXPECT_EQ(s.gravity.y, -9.81f);
}

TEST(PhysicsSettingsTest, FaultyEntriesAreLoggedAndSkipped) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"layers": {"A": 40}})", "layer \"A\" needs an index 0..31"},
        {R"({"layers": {"A": 3, "B": 3}})", "layer 3 is named twice"},
        {R"({"layers": {"A": 3}, "collisions": {"Z": ["A"]}})", "unknown layer \"Z\""},
        {R"({"layers": {"A": 3}, "collisions": {"A": ["Q"]}})", "unknown layer \"Q\""},
        {R"({"gravity": [0]})", "\"gravity\" must be two numbers"},
        {R"([1, 2])", "must be a JSON object"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const PhysicsSettings s = PhysicsSettings::FromJson(ordered_json::parse(c.json), "f.json");
        EXPECT_TRUE(log.Contains(c.logged)) << c.json;
        EXPECT_TRUE(log.Contains("f.json")) << c.json;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.json;
    }
    // The good part of a faulty file still counts.
    LogCapture log;
    const PhysicsSettings s = PhysicsSettings::FromJson(
        ordered_json::parse(R"({"layers": {"A": 3, "B": 4}, "collisions": {"A": ["B", "Q"]}})"),
        "f.json");
    EXPECT_TRUE(s.Collides(3, 4));
    EXPECT_FALSE(s.Collides(3, 3));
}

TEST(PhysicsSettingsTest, UnreadableFileGivesDefaultsAndOneError) {
    LogCapture log;
    const PhysicsSettings s = PhysicsSettings::Load("/nonexistent/physics.json");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(s.Collides(5, 9));
}

TEST(PhysicsSettingsTest, TheGameMatrixReadsCleanly) {
    LogCapture log;
    const PhysicsSettings s =
        PhysicsSettings::Load(std::string(SKIVRA_ASSET_DIR) + "/config/physics.json");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    const int player = s.NameToLayer("Player");
    const int enemy = s.NameToLayer("Enemy");
    const int playerShot = s.NameToLayer("PlayerProjectile");
    const int finish = s.NameToLayer("FinishLine");
    ASSERT_GE(s.NameToLayer("BombCatcher"), 0);
    EXPECT_TRUE(s.Collides(player, enemy));
    EXPECT_TRUE(s.Collides(enemy, playerShot));
    EXPECT_FALSE(s.Collides(player, playerShot));  // our own bullets never hit us
    EXPECT_TRUE(s.Collides(finish, player));
    EXPECT_FALSE(s.Collides(finish, enemy));  // only the plane ends a fly-through level
    EXPECT_TRUE(s.Collides(s.NameToLayer("Ground"), s.NameToLayer("Wreck")));
}

TEST(LayerMaskTest, NamesAndBits) {
    const int enemy = LayerMask::NameToLayer("Enemy");
    const int ground = LayerMask::NameToLayer("Ground");
    ASSERT_GE(enemy, 0);
    const LayerMask m = LayerMask::GetMask({"Enemy", "Ground"});
    EXPECT_EQ(m.value, (1u << enemy) | (1u << ground));
    EXPECT_TRUE(m.Contains(enemy));
    EXPECT_FALSE(m.Contains(LayerMask::NameToLayer("Player")));
    EXPECT_EQ(LayerMask::LayerToName(ground), "Ground");
    EXPECT_TRUE(LayerMask::Of(31).Contains(31));
    EXPECT_EQ(LayerMask::Of(32).value, 0u);

    LogCapture log;
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "NoSuchLayer"}).value, 1u << enemy);
    EXPECT_TRUE(log.Contains("NoSuchLayer"));
}

TEST(LayerMaskTest, ReadsTemplateData) {
    struct Case {
        const char* json;
        bool ok;
        std::uint32_t bits;
    };
    const int enemy = LayerMask::NameToLayer("Enemy");
    const int wreck = LayerMask::NameToLayer("Wreck");
    const Case cases[] = {
        {"5", true, 5u},
        {"-1", true, 0xFFFFFFFFu},
        {"4294967295", true, 0xFFFFFFFFu},
        {"4294967296", false, 0},
        {"\"Enemy\"", true, 1u << enemy},
        {"[\"Enemy\", \"Wreck\"]", true, (1u << enemy) | (1u << wreck)},
        {"[]", true, 0u},
        {"[\"Enemy\", \"Nope\"]", false, 0},
        {"true", false, 0},
        {"1.5", false, 0},
    };
    for (const Case& c : cases) {
        LayerMask m(77);
        std::string error;
        EXPECT_EQ(LayerMask::FromJson(ordered_json::parse(c.json), m, error), c.ok) << c.json;
        if (c.ok) {
            EXPECT_EQ(m.value, c.bits) << c.json;
        } else {
            EXPECT_EQ(m.value, 77u) << c.json;  // untouched
            EXPECT_FALSE(error.empty()) << c.json;
        }
    }
}

class PhysicsWorldTest : public WorldFixture {
protected:
    PhysicsWorldTest() : WorldFixture(TwoLayerSettings()) {}
};

TEST_F(PhysicsWorldTest, TheMatrixDecidesWhichSensorsMeet) {
    // A dynamic sensor overlapping a static sensor on each of three layers.
    Thing& mover = Add(b2_dynamicBody, {0, 0}, 3, 1);
    AddCircle(mover, 0.5f, true);
    mover.body->SetGravityScale(0);
    Thing& meets = Add(b2_staticBody, {0.2f, 0}, 20, 2);
    AddCircle(meets, 0.5f, true);
    Thing& same = Add(b2_staticBody, {-0.2f, 0}, 3, 3);
    AddCircle(same, 0.5f, true);
    Thing& loner = Add(b2_staticBody, {0, 0.2f}, 31, 4);
    AddCircle(loner, 0.5f, true);

    Steps(1);
    const auto events = world->TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactEvent::Kind::Begin);
    EXPECT_TRUE(events[0].trigger);
    EXPECT_EQ(std::min(events[0].a, events[0].b), 1u);
    EXPECT_EQ(std::max(events[0].a, events[0].b), 2u);

    // Moving the mover to a layer nobody meets ends the contact at the next step.
    world->SetLayer(mover.body, mover.tag, 31);
    EXPECT_FALSE(world->HasEvents());
    Steps(1);
    const auto after = world->TakeEvents();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].kind, ContactEvent::Kind::End);
}

TEST_F(PhysicsWorldTest, ChangingTheMatrixRefiltersTouchingPairs) {
    Thing& mover = Add(b2_dynamicBody, {0, 0}, 3, 1);
    mover.body->SetGravityScale(0);
    AddCircle(mover, 0.5f, true);
    Thing& other = Add(b2_staticBody, {0.3f, 0}, 20, 2);
    AddCircle(other, 0.5f, false);
    Steps(1);
    EXPECT_EQ(Count(world->TakeEvents(), ContactEvent::Kind::Begin), 1);
    world->SetCollides(3, 20, false);
    Steps(1);
    EXPECT_EQ(Count(world->TakeEvents(), ContactEvent::Kind::End), 1);
    // Pairs that stopped touching are found again by the broad phase, one step later.
    world->SetCollides(3, 20, true);
    Steps(2);
    EXPECT_EQ(Count(world->TakeEvents(), ContactEvent::Kind::Begin), 1);
}

TEST_F(WorldFixture, ABodyFallsOntoAGroundChainAndRests) {
    Thing& ground = Add(b2_staticBody, {0, 0}, 0, 1);
    AddGround(ground, {{10, 0}, {2, 0}, {0, 0.5f}, {-2, 0}, {-10, 0}});
    Thing& box = Add(b2_dynamicBody, {5, 3}, 0, 2);
    AddBox(box, 0.5f, 0.5f, false);

    Steps(150);
    const auto events = world->TakeEvents();
    // One contact with the chain (it settles on one child edge; a body across two is below).
    EXPECT_EQ(Count(events, ContactEvent::Kind::Begin), 1);
    EXPECT_EQ(Count(events, ContactEvent::Kind::End), 0);
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(events[0].trigger);
    EXPECT_GT(events[0].pointCount, 0);
    // The normal points from a towards b; the box came down at about 7 m/s.
    const b2Vec2 boxUp = events[0].a == 2 ? -events[0].normal : events[0].normal;
    EXPECT_NEAR(boxUp.y, 1.0f, 1e-3f);
    const float sign = events[0].a == 2 ? -1.0f : 1.0f;
    EXPECT_LT(sign * events[0].relativeVelocity.y, -5.0f);

    EXPECT_NEAR(box.body->GetPosition().y, 0.5f, 0.02f);
    EXPECT_LT(box.body->GetLinearVelocity().Length(), 0.01f);
}

TEST_F(WorldFixture, ABodyAcrossTheJointOfTwoGroundEdgesIsOneContactUntilItLeavesBoth) {
    // Flat ground of two child edges meeting at x = 0.
    Thing& ground = Add(b2_staticBody, {0, 0}, 0, 1);
    AddGround(ground, {{10, 0}, {0, 0}, {-10, 0}});
    Thing& box = Add(b2_dynamicBody, {0, 0.5f}, 0, 2);
    box.body->SetGravityScale(0);
    AddBox(box, 0.5f, 0.5f, false);
    Steps(3);
    // Resting across the joint: two child edges touch it.
    int touchingEdges = 0;
    for (b2ContactEdge* e = box.body->GetContactList(); e; e = e->next)
        touchingEdges += e->contact->IsTouching();
    ASSERT_EQ(touchingEdges, 2);
    auto events = world->TakeEvents();
    EXPECT_EQ(Count(events, ContactEvent::Kind::Begin), 1);
    EXPECT_EQ(Count(events, ContactEvent::Kind::End), 0);

    // Onto one edge only: one child contact ends, the pair stays in contact.
    box.body->SetTransform({5, 0.5f}, 0);
    Steps(3);
    events = world->TakeEvents();
    EXPECT_EQ(Count(events, ContactEvent::Kind::Begin), 0);
    EXPECT_EQ(Count(events, ContactEvent::Kind::End), 0);

    // Off the ground altogether: now the pair ends, once.
    box.body->SetTransform({5, 3}, 0);
    Steps(3);
    events = world->TakeEvents();
    EXPECT_EQ(Count(events, ContactEvent::Kind::Begin), 0);
    EXPECT_EQ(Count(events, ContactEvent::Kind::End), 1);
}

TEST_F(WorldFixture, AChainRunningLeftToRightLetsBodiesThrough) {
    // The pitfall the engine's edge collider guards against: Box2D chains are solid on the
    // right of their direction of travel.
    Thing& ground = Add(b2_staticBody, {0, 0}, 0, 1);
    AddGround(ground, {{-10, 0}, {10, 0}});
    Thing& box = Add(b2_dynamicBody, {0, 3}, 0, 2);
    AddBox(box, 0.5f, 0.5f, false);
    Steps(150);
    EXPECT_LT(box.body->GetPosition().y, -5.0f);
}

TEST_F(WorldFixture, ContactsAreQueuedNotDeliveredAndEndWhenFixturesGo) {
    Thing& zone = Add(b2_staticBody, {0, 0}, 0, 1);
    AddBox(zone, 2, 2, true);
    Thing& a = Add(b2_dynamicBody, {0, 0}, 0, 2);
    a.body->SetGravityScale(0);
    AddCircle(a, 0.3f, false);
    Steps(1);
    auto events = world->TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(world->TakeEvents().empty());  // taken once

    // Removing a body outside the step ends its contacts at once, into the queue.
    world->DestroyBody(a.body);
    a.body = nullptr;
    events = world->TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactEvent::Kind::End);
    EXPECT_TRUE(events[0].trigger);
}

TEST_F(WorldFixture, TwoFixturesOfOneTagMakeOnePair) {
    Thing& zone = Add(b2_staticBody, {0, 0}, 0, 1);
    AddBox(zone, 2, 2, true);
    Thing& two = Add(b2_dynamicBody, {0, 0}, 0, 2);
    two.body->SetGravityScale(0);
    AddCircle(two, 0.3f, false, {-0.5f, 0});
    AddCircle(two, 0.3f, false, {0.5f, 0});
    Steps(3);
    EXPECT_EQ(world->TakeEvents().size(), 1u);
    two.body->SetTransform({20, 0}, 0);
    Steps(1);
    const auto events = world->TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactEvent::Kind::End);
}

TEST_F(PhysicsWorldTest, OverlapFindsExactlyWhatIsInRangeOnTheMask) {
    const LayerMask a = LayerMask::Of(3);
    // Circles of radius 0.25 at distances around a query circle of radius 2 at the origin.
    // Ids run against the order of creation: results come in id order.
    struct Spot {
        float x;
        int layer;
        std::uint64_t id;
        bool expected;
    };
    const Spot spots[] = {
        {1.5f, 3, 9, true},    // well inside
        {2.2f, 3, 8, true},    // its edge is 0.05 inside
        {2.3f, 3, 7, false},   // its edge is 0.05 outside
        {-2.1f, 3, 6, true},   // other side
        {0.0f, 20, 5, false},  // inside, on a layer outside the mask
        {0.5f, 31, 4, false},  // inside, on a layer outside the mask
        {-1.0f, 3, 3, true},   // inside
    };
    for (const Spot& s : spots) {
        Thing& t = Add(b2_staticBody, {s.x, 0}, s.layer, s.id);
        AddCircle(t, 0.25f, s.id % 2 == 0);  // sensors are found too
    }
    const auto found = world->OverlapCircle({0, 0}, 2.0f, a);
    std::vector<std::uint64_t> ids;
    for (FixtureTag* tag : found) ids.push_back(tag->id);
    EXPECT_EQ(ids, (std::vector<std::uint64_t>{3, 6, 8, 9}));

    EXPECT_EQ(world->OverlapCircle({0, 0}, 2.0f, a | LayerMask::Of(20)).size(), 5u);
    EXPECT_TRUE(world->OverlapCircle({0, 0}, 2.0f, 0).empty());
    EXPECT_TRUE(world->OverlapCircle({0, 0}, -1.0f, a).empty());
    EXPECT_TRUE(world->OverlapCircle({0, 0}, std::numeric_limits<float>::quiet_NaN(), a).empty());
}

TEST_F(WorldFixture, OverlapReportsATagOnceWhateverItsFixtures) {
    Thing& ground = Add(b2_staticBody, {0, 0}, 0, 1);
    std::vector<b2Vec2> points;
    for (int i = 10; i >= -10; --i) points.push_back({static_cast<float>(i), 0});
    AddGround(ground, points);
    Thing& two = Add(b2_staticBody, {0, 1}, 0, 2);
    AddCircle(two, 0.2f, false, {-0.5f, 0});
    AddCircle(two, 0.2f, false, {0.5f, 0});
    const auto found = world->OverlapCircle({0, 0.5f}, 3.0f, LayerMask::Everything());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->id, 1u);
    EXPECT_EQ(found[1]->id, 2u);
}

TEST_F(PhysicsWorldTest, RaysFindTheClosestHitOnTheMask) {
    Thing& ground = Add(b2_staticBody, {0, 0}, 3, 1);
    AddGround(ground, {{50, -3}, {-50, -3}});
    Thing& roof = Add(b2_staticBody, {0, 5}, 20, 2);  // above the ground, other layer
    AddBox(roof, 3, 0.5f, false);
    Thing& zone = Add(b2_staticBody, {0, 10}, 3, 3);  // a sensor on the ray's layer, farther up
    AddBox(zone, 1, 1, true);
    const float inf = std::numeric_limits<float>::infinity();

    // Straight down from y = 20 with no end: the sensor at y 9..11 comes first.
    auto hit = world->RayCast({0, 20}, {0, -1}, inf, LayerMask::Of(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag->id, 3u);
    EXPECT_NEAR(hit->point.y, 11.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);

    // Beside the sensor: through the roof's layer (not in the mask) down to the ground.
    hit = world->RayCast({2, 20}, {0, -7}, inf, LayerMask::Of(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag->id, 1u);
    EXPECT_NEAR(hit->point.x, 2.0f, 1e-4f);
    EXPECT_NEAR(hit->point.y, -3.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 23.0f, 1e-3f);

    // With the roof's layer in the mask the roof is closer.
    hit = world->RayCast({2, 20}, {0, -1}, inf, LayerMask::Of(3) | LayerMask::Of(20));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag->id, 2u);

    // A finite ray that stops short, one that just reaches, and bad input.
    EXPECT_FALSE(world->RayCast({2, 20}, {0, -1}, 20.0f, LayerMask::Of(3)));
    EXPECT_TRUE(world->RayCast({2, 20}, {0, -1}, 23.5f, LayerMask::Of(3)));
    // Rays meet chains from both sides (only contacts are one-sided); the normal faces the ray.
    hit = world->RayCast({20, -10}, {0, 1}, inf, LayerMask::Of(3));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, -3.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, -1.0f, 1e-5f);
    EXPECT_FALSE(world->RayCast({0, 20}, {0, 0}, inf, LayerMask::Of(3)));
    EXPECT_FALSE(world->RayCast({0, 20}, {0, -1}, -5.0f, LayerMask::Of(3)));
    EXPECT_FALSE(world->RayCast({0, 20}, {0, -1}, std::numeric_limits<float>::quiet_NaN(),
                                LayerMask::Of(3)));
}

TEST_F(WorldFixture, AnInfiniteRayReachesFarGround) {
    Thing& ground = Add(b2_staticBody, {0, 0}, 0, 1);
    AddGround(ground, {{5000, -3000}, {4000, -3000}});
    const auto hit = world->RayCast({4500, 20}, {0, -1}, std::numeric_limits<float>::infinity(),
                                    LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, -3000.0f, 0.01f);
    EXPECT_NEAR(hit->point.x, 4500.0f, 1e-3f);
}
