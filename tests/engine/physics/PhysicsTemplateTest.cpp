/*
 * Checks that physics components can be written in JSON templates. A test registers the extra
 * component it needs, puts the template text into the in-memory files, loads it through Resources
 * and looks at the instantiated object or at the logged error. Registration has to come before the
 * load, because the loader finds component types and their fields by name.
 */
#include <map>

#include "PhysicsTestKit.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/support/MemoryResources.h"

namespace engine::testing {
namespace {

// Templates read the physics components through the registry.
class PhysicsTemplateTest : public PhysicsTest {
protected:
    ::test::MemoryResources files;
};

// A component with a mask field, as the game's bombs have.
struct Blast : Component {
    // Written in a template as a list of layer names, which the load turns into mask bits.
    LayerMask HitMask;
};

TEST_F(PhysicsTemplateTest, TemplatesSetEveryPhysicsField) {
    Registry::Register<Blast>("Blast",
                              [](Fields<Blast>& f) { f.Field("HitMask", &Blast::HitMask); });
    // The key is the full file path; Load is given only the part between "resources/" and ".json".
    files["resources/Test/Bomb.json"] = R"({
        "name": "Bomb", "layer": "Bomb",
        "components": [
            { "type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5, "mass": 3,
              "drag": 0.1, "angularDrag": 0.2, "freezeRotation": true, "simulated": true,
              "interpolation": "Interpolate" },
            { "type": "CircleCollider2D", "radius": 0.25, "offset": [0, 0.1], "isTrigger": true,
              "friction": 0.1, "bounciness": 0.5 },
            { "type": "BoxCollider2D", "size": [1.2, 0.6] },
            { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]] },
            { "type": "EdgeCollider2D", "points": [[-1, 0], [1, 0]], "twoSided": true },
            { "type": "Blast", "HitMask": ["Enemy", "Building"] } ] })";
    const Template* t = Resources::Load("Test/Bomb");
    ASSERT_NE(t, nullptr);
    GameObject* bomb = app.world().Instantiate(*t, Vector3(3, 4, 0));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->layer(), Layer("Bomb"));

    Rigidbody2D* rb = bomb->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->gravityScale, 0.5f);
    EXPECT_EQ(rb->mass, 3.0f);
    // These float comparisons are exact: 0.1 in the text has to end up as the very same float as
    // 0.1f.
    EXPECT_EQ(rb->drag, 0.1f);
    EXPECT_EQ(rb->angularDrag, 0.2f);
    EXPECT_TRUE(rb->freezeRotation);
    EXPECT_EQ(rb->interpolation, RigidbodyInterpolation2D::Interpolate);
    EXPECT_TRUE(rb->inWorld());
    // The body starts where Instantiate put the object, with z dropped.
    EXPECT_EQ(rb->position(), Vector2(3, 4));

    CircleCollider2D* circle = bomb->GetComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 0.25f);
    EXPECT_EQ(circle->offset, Vector2(0, 0.1f));
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_EQ(circle->friction, 0.1f);
    EXPECT_EQ(circle->bounciness, 0.5f);
    // The colliders sit on the same object as the body, so they attach to it.
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    EXPECT_EQ(bomb->GetComponent<BoxCollider2D>()->size, Vector2(1.2f, 0.6f));
    EXPECT_EQ(bomb->GetComponent<PolygonCollider2D>()->points.size(), 3u);
    EXPECT_TRUE(bomb->GetComponent<EdgeCollider2D>()->twoSided);
    EXPECT_EQ(bomb->GetComponent<Blast>()->HitMask.value,
              LayerMask::GetMask({"Enemy", "Building"}).value);
    // Circle, box, polygon and edge of the one instance. The loaded template itself must add
    // nothing to the physics world.
    EXPECT_EQ(physics.colliderCount(), 4u);
}

TEST_F(PhysicsTemplateTest, BadPhysicsFieldsFailTheLoadWithTheirName) {
    // Registered here as well, so this test does not depend on the other one having run.
    Registry::Register<Blast>("Blast",
                              [](Fields<Blast>& f) { f.Field("HitMask", &Blast::HitMask); });
    struct Case {
        const char* component;
        const char* logged;
    };
    // The second string is what the message must contain: the field's name for a wrong value, or
    // the unknown layer's name when a mask lists one that does not exist.
    const Case cases[] = {
        {R"({ "type": "Rigidbody2D", "bodyType": "Floating" })", "bodyType"},
        {R"({ "type": "BoxCollider2D", "size": "big" })", "size"},
        {R"({ "type": "Blast", "HitMask": ["Enemy", "Ghosts"] })", "Ghosts"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets a path of its own, so no load can be answered by an earlier one.
        const std::string path = "Test/Bad" + std::to_string(i++);
        files["resources/" + path + ".json"] =
            std::string(R"({ "name": "Bad", "components": [ )") + c.component + " ] }";
        LogCapture log;
        // One bad field fails the whole template; no half-filled object comes back.
        EXPECT_EQ(Resources::Load(path), nullptr) << c.component;
        EXPECT_TRUE(log.Contains(c.logged)) << c.component;
    }
}

TEST(PhysicsRegistrationTest, TheGameLayersAreNamedForTemplates) {
    // Called directly, as this test has no fixture and so no physics system.
    RegisterPhysicsTypes();
    EXPECT_EQ(Layers::NameToLayer("BombCatcher"), LayerMask::NameToLayer("BombCatcher"));
    // Without this check the line above would also pass if both lookups failed with the same
    // negative number.
    EXPECT_GE(Layers::NameToLayer("BombCatcher"), 0);
    EXPECT_EQ(Layers::LayerToName(LayerMask::NameToLayer("FinishLine")), "FinishLine");
    EXPECT_NE(Registry::FindComponent("EdgeCollider2D"), nullptr);
}

}  // namespace
}  // namespace engine::testing
