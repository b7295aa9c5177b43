/*
 * Exercises the Physics2D queries (circle overlaps and rays), the shapes they see and the layer
 * matrix, on small scenes whose answers can be worked out by hand. A test usually makes objects,
 * sets collider fields and asks at once, without a step: an ordinary query first brings waiting
 * changes into the physics world, and only RaycastAsStepped leaves them waiting. The last two
 * tests use a bare Application in place of the fixture, so that the physics system can be absent
 * or go away early.
 */
#include <algorithm>

#include "PhysicsTestKit.h"
#include "engine/core/Log.h"

namespace engine::testing {
namespace {

using Physics2DTest = PhysicsTest;

TEST_F(Physics2DTest, OverlapCircleFindsExactlyTheCollidersInRangeOncePerCollider) {
    // Around a blast of radius 2 at (10, 0): small circles of radius 0.2 at these x.
    struct Spot {
        const char* name;
        float x;
        const char* layer;
        bool hit;
    };
    // A spot is hit when its centre lies within 2 + 0.2 = 2.2 of x = 10. EdgeIn is 2.15 away and
    // counts, EdgeOut is 2.25 away and does not. OffMask is well in range, so only the mask can
    // keep it out, and TriggerToo shows that triggers are found like solid colliders.
    const Spot spots[] = {
        {"Inside", 11.0f, "Enemy", true},    {"EdgeIn", 12.15f, "Enemy", true},
        {"EdgeOut", 12.25f, "Enemy", false}, {"Behind", 8.0f, "Building", true},
        {"OffMask", 10.5f, "Player", false}, {"Far", 30.0f, "Enemy", false},
        {"TriggerToo", 9.5f, "Wreck", true},
    };
    for (const Spot& s : spots) {
        GameObject& go = Make(s.name, {s.x, 0}, s.layer);
        Shape<CircleCollider2D>(go, std::string(s.name) == "TriggerToo").radius = 0.2f;
    }
    // A building with two colliders in range is found twice, once for each.
    GameObject& barracks = Make("Barracks", {10, 1.5f}, "Building");
    Body(barracks, RigidbodyType2D::Kinematic, 0);
    // The roof covers y from 1.25 to 1.75 and the chimney sits at (10.3, 1.5), so both lie inside
    // the blast.
    BoxCollider2D& roof = Shape<BoxCollider2D>(barracks);
    roof.size = {0.5f, 0.5f};
    CircleCollider2D& chimney = Shape<CircleCollider2D>(barracks);
    chimney.radius = 0.1f;
    chimney.offset = {0.3f, 0};

    const LayerMask mask = LayerMask::GetMask({"Enemy", "Building", "Tree", "Wreck"});
    const auto found = Physics2D::OverlapCircleAll({10, 0}, 2, mask);
    std::vector<std::string> names;
    for (Collider2D* c : found) names.push_back(c->gameObject().name());
    // In the order the colliders were made.
    EXPECT_EQ(names, (std::vector<std::string>{"Inside", "EdgeIn", "Behind", "TriggerToo",
                                               "Barracks", "Barracks"}));
    // Stops the test here on a wrong count, since the next lines index up to 5.
    ASSERT_EQ(found.size(), 6u);
    EXPECT_EQ(found[4], &roof);
    EXPECT_EQ(found[5], &chimney);
    // The same call gives the same answer.
    EXPECT_EQ(Physics2D::OverlapCircleAll({10, 0}, 2, mask), found);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({10, 0}, 2, LayerMask::Nothing()).empty());
    // With no mask OffMask joins the six from before. EdgeOut and Far stay out because of
    // distance, not layer.
    EXPECT_EQ(Physics2D::OverlapCircleAll({10, 0}, 2).size(), 7u);  // every layer
}

TEST_F(Physics2DTest, ADownwardRayFromTwentyHitsTheGroundLine) {
    GameObject& ground = Make("Ground", {0, -3}, "Ground");
    ground.SetTag("Ground");
    // The points are local to the object at y = -3, so in the world the line climbs from (-20, -3)
    // to (0, -1) and falls to (20, -3).
    Shape<EdgeCollider2D>(ground).points = {{-20, 0}, {0, 2}, {20, 0}};  // a hill
    GameObject& tree = Make("Tree", {4, 0}, "Tree");
    Shape<BoxCollider2D>(tree).size = {1, 4};
    const LayerMask groundOnly = LayerMask::GetMask({"Ground"});

    struct Case {
        float x;
        float groundY;
    };
    // The slope is 2 over 20, so the ground lies at -1 - |x| / 10: for x = -5 that is -1.5. The
    // ray at x = 4 goes through the tree, which the mask must skip.
    for (const Case c : {Case{0, -1}, Case{10, -2}, Case{-5, -1.5f}, Case{4, -1.4f}}) {
        const RaycastHit2D hit =
            Physics2D::Raycast({c.x, 20}, Vector2::down(), Physics2D::Infinity, groundOnly);
        ASSERT_TRUE(hit) << c.x;
        EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
        EXPECT_TRUE(hit.collider->CompareTag("Ground"));
        EXPECT_NEAR(hit.point.x, c.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, c.groundY, 1e-4f);
        // The direction has length 1, so the distance is plain metres: 21 for the ray at x = 0.
        EXPECT_NEAR(hit.distance, 20 - c.groundY, 1e-3f);
        // On a slope of 0.1 the normal's y is about 0.995; a normal pointing into the ground would
        // be negative.
        EXPECT_GT(hit.normal.y, 0.9f);
        EXPECT_EQ(hit.transform(), &ground.transform());
        // The ground is a collider without a body, so the hit has a transform but no rigidbody.
        EXPECT_EQ(hit.rigidbody(), nullptr);
    }
    // Without the mask the tree is closer; beyond the line's end there is nothing.
    const RaycastHit2D treeHit = Physics2D::Raycast({4, 20}, Vector2::down());
    ASSERT_TRUE(treeHit);
    EXPECT_EQ(treeHit.collider->gameObject().name(), "Tree");
    // The tree's box is 4 high and centred on y = 0, which puts its top at 2.
    EXPECT_NEAR(treeHit.point.y, 2.0f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({25, 20}, Vector2::down(), Physics2D::Infinity, groundOnly));
    // A ray of length 10 from y = 20 ends at y = 10, far above the hilltop at -1.
    EXPECT_FALSE(Physics2D::Raycast({0, 20}, Vector2::down(), 10, groundOnly));
    EXPECT_FALSE(Physics2D::Raycast({0, 20}, Vector2::down(), Physics2D::Infinity,
                                    LayerMask::GetMask({"Enemy"})));
}

TEST_F(Physics2DTest, QueriesFollowMovedColliders) {
    // A ground tile moved by its spawner, and a child collider carried by its body.
    GameObject& tile = Make("Tile", {0, 0}, "Ground");
    Shape<BoxCollider2D>(tile).size = {2, 1};
    tile.transform().SetPosition({50, 0, 0});
    // No step runs between the move and this query, so the query itself has to pick up the new
    // position.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.5f).empty());
    EXPECT_EQ(Physics2D::OverlapCircleAll({50, 0}, 0.5f).size(), 1u);

    GameObject& truck = Make("Truck", {0, 10}, "Enemy");
    Rigidbody2D& rb = Body(truck, RigidbodyType2D::Dynamic, 0);
    GameObject* cabin = app.world().CreateGameObject("Cabin", &truck.transform());
    cabin->transform().SetLocalPosition({2, 0, 0});
    // The cabin has no body of its own; its collider is carried by the truck's, at the child's
    // local offset.
    cabin->AddComponent<BoxCollider2D>();
    rb.SetVelocity({10, 0});
    // 50 steps of 0.02 s at 10 m/s bring the truck to (10, 10) and the cabin to (12, 10).
    Step(50);  // 10 m along
    EXPECT_EQ(Physics2D::OverlapCircleAll({12, 10}, 0.3f).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({2, 10}, 0.3f).empty());

    // Turning the truck swings the cabin round.
    truck.transform().SetRotationZ(90);
    // A quarter turn takes the cabin's local (2, 0) to (0, 2), which is y = 12 above the truck.
    // The truck's x is read back, so rounding in the steps does not matter.
    EXPECT_EQ(Physics2D::OverlapCircleAll({truck.transform().position().x, 12}, 0.3f).size(), 1u);
}

TEST_F(Physics2DTest, ScaleAndFlipShapeTheCollider) {
    GameObject& go = Make("Flipped", {0, 0});
    go.transform().SetLocalScale({-2, 1, 1});
    BoxCollider2D& box = Shape<BoxCollider2D>(go);
    box.offset = {1, 0};
    // A flip mirrors the offset; the scale widens the box to 2 by 1, centred at x = -2.
    EXPECT_EQ(Physics2D::OverlapCircleAll({-2.9f, 0}, 0.05f).size(), 1u);
    // The offset 1 times the scale -2 gives the centre -2, and the box reaches from -3 to -1. The
    // two hits probe just inside those ends.
    EXPECT_EQ(Physics2D::OverlapCircleAll({-1.1f, 0}, 0.05f).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.5f, 0}, 0.05f).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({-3.2f, 0}, 0.05f).empty());
    // Changing the size at run time reshapes it before the next query.
    box.size = {0.5f, 0.5f};
    // The new width is 0.5 * 2 = 1, so the box now covers only -2.5 to -1.5.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({-2.9f, 0}, 0.05f).empty());
}

TEST_F(Physics2DTest, PolygonsConvexOrNot) {
    // An L: concave, so it is cut into triangles, but it is one collider.
    GameObject& l = Make("L", {0, 0});
    Shape<PolygonCollider2D>(l).points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 0.5f}, 0.1f).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.5f, 2.5f}, 0.1f).size(), 1u);
    // This point lies on the straight line from (3, 1) to (1, 3), so a convex hull drawn round the
    // L would be hit here.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({2, 2}, 0.1f).empty());  // the notch
    // The circle covers the whole L and so all its triangles, yet the collider must be listed
    // once.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 1.5f}, 3.0f).size(), 1u);

    GameObject& hex = Make("Hex", {10, 0});
    std::vector<Vector2> points;
    // The corners lie on a unit circle, 30 degrees apart. The first is at (11, 0) in the world,
    // between the two probes below.
    for (int i = 0; i < 12; ++i) {  // more points than one Box2D polygon holds
        const float a = static_cast<float>(i) * 3.14159265f / 6;
        points.push_back({std::cos(a), std::sin(a)});
    }
    Shape<PolygonCollider2D>(hex).points = points;
    EXPECT_EQ(Physics2D::OverlapCircleAll({10.9f, 0}, 0.05f).size(), 1u);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({11.2f, 0}, 0.05f).empty());
}

TEST_F(Physics2DTest, FaultyShapesAreLoggedOnceAndBuildNothing) {
    struct Case {
        std::function<void(GameObject&)> make;
        const char* logged;
    };
    // Each case breaks one rule of one shape. The four crossing points join (1, 0) to (0, 1) and
    // (1, 1) back to (0, 0), which meet at (0.5, 0.5); the edge's two points are only 0.001 apart
    // and count as one.
    const Case cases[] = {
        {[&](GameObject& g) {
             Shape<BoxCollider2D>(g).size = {0, 1};
         },
         "size must be positive"},
        {[&](GameObject& g) { Shape<CircleCollider2D>(g).radius = -1; }, "radius must be positive"},
        {[&](GameObject& g) {
             Shape<PolygonCollider2D>(g).points = {{0, 0}, {1, 1}};
         },
         "at least 3 points"},
        {[&](GameObject& g) {
             Shape<PolygonCollider2D>(g).points = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
         },
         "crosses itself"},
        {[&](GameObject& g) {
             Shape<EdgeCollider2D>(g).points = {{1, 1}, {1, 1.001f}};
         },
         "2 distinct points"},
    };
    int i = 0;
    for (const Case& c : cases) {
        GameObject& go = Make("Faulty" + std::to_string(i++), {0, 0});
        // Made before the shape and anew for each case, so it catches the error whenever the shape
        // is built and counts no other case's messages.
        LogCapture log;
        c.make(go);
        Step(3);
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_TRUE(log.Contains("on " + go.name())) << c.logged;
        // Still one error after three steps: a faulty shape must not be reported again in each of
        // them.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.logged;
        EXPECT_TRUE(Physics2D::OverlapCircleAll({0.5f, 0.5f}, 2).empty()) << c.logged;
        app.world().Destroy(&go);
        // The end of the frame carries out the destroy, so the next faulty object starts in an
        // empty world.
        app.Frame(0.0);
    }
}

TEST_F(Physics2DTest, LayerCollisionsCanBeSwitched) {
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(Layer("Player"), Layer("Enemy")));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Layer("Player"), Layer("PlayerProjectile")));
    // Without a third argument the call switches the pair off.
    Physics2D::IgnoreLayerCollision(Layer("Player"), Layer("Enemy"));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Layer("Player"), Layer("Enemy")));
}

TEST_F(Physics2DTest, RaysAsSteppedSeeTheWorldOfTheLatestStepOrQuery) {
    GameObject& wall = Make("Wall", {5, 0}, "Enemy");
    Body(wall, RigidbodyType2D::Kinematic, 0);
    Shape<BoxCollider2D>(wall).size = {0.1f, 2};
    Step();
    EXPECT_EQ(
        Physics2D::RaycastAsStepped({0, 0}, Vector2::right(), 10).collider->gameObject().name(),
        "Wall");
    wall.transform().SetPosition({50, 0, 0});  // moved by hand: not yet in the physics world
    // The wall is now at x = 50, out of reach of a ray of length 10, so a hit can only come from
    // the place it had in the last step.
    EXPECT_TRUE(Physics2D::RaycastAsStepped({0, 0}, Vector2::right(), 10)) << "still where it was";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, Vector2::right(), 10))
        << "a plain ray brings it up to date";
    // The same call as two checks before, with another answer: the plain ray in between has moved
    // the wall for good. The order of these three checks is the point of the test.
    EXPECT_FALSE(Physics2D::RaycastAsStepped({0, 0}, Vector2::right(), 10)) << "and that stays";
}

TEST_F(Physics2DTest, ALayersCollisionMaskFollowsTheMatrix) {
    const LayerMask shots = Physics2D::GetLayerCollisionMask(Layer("PlayerProjectile"));
    EXPECT_TRUE(shots.Contains(Layer("Enemy")));
    EXPECT_TRUE(shots.Contains(Layer("Ground")));
    EXPECT_FALSE(shots.Contains(Layer("Player")));
    EXPECT_FALSE(shots.Contains(Layer("PlayerProjectile")));
    Physics2D::IgnoreLayerCollision(Layer("PlayerProjectile"), Layer("Enemy"));
    // The mask is asked for again because shots is a copy taken before the switch.
    EXPECT_FALSE(
        Physics2D::GetLayerCollisionMask(Layer("PlayerProjectile")).Contains(Layer("Enemy")));
    // An index that is no layer gives an empty mask.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(40), LayerMask::Nothing());
}

// A plain TEST, because the fixture always adds a physics system.
TEST(Physics2DWithoutSystemTest, QueriesFindNothingAndComponentsStayOut) {
    Application app;
    GameObject* go = app.world().CreateGameObject("Thing");
    Rigidbody2D& rb = go->AddComponent<Rigidbody2D>();
    CircleCollider2D& c = go->AddComponent<CircleCollider2D>();
    EXPECT_FALSE(rb.inWorld());
    EXPECT_FALSE(c.inWorld());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1).empty());
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, Vector2::down()));
    rb.SetVelocity({1, 2});
    // With no body in any world, the component itself has to hold the velocity and give it back.
    EXPECT_EQ(rb.velocity(), Vector2(1, 2));
}

TEST(Physics2DWithoutSystemTest, ComponentsOutliveTheirSystemSafely) {
    Application app;
    GameObject* go = app.world().CreateGameObject("Thing");
    // Built by hand and not through AddSystem, so that the test can destroy it before the
    // application. It must exist before the components are added, as they join the world at that
    // moment.
    auto system = std::make_unique<PhysicsSystem>();
    Rigidbody2D& rb = go->AddComponent<Rigidbody2D>();
    CircleCollider2D& c = go->AddComponent<CircleCollider2D>();
    EXPECT_TRUE(c.inWorld());
    system.reset();
    // Both components are still alive here and have to know that their world is gone, or the
    // switching off and on below would reach into a destroyed system.
    EXPECT_FALSE(rb.inWorld());
    EXPECT_FALSE(c.inWorld());
    go->SetActive(false);  // nothing to leave
    go->SetActive(true);   // and nothing to join
    EXPECT_FALSE(c.inWorld());
}

}  // namespace
}  // namespace engine::testing
