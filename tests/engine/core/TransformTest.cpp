#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreFixtures.h"

namespace engine::testing {
namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

class TransformTest : public CoreTest {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return world().CreateGameObject(name, parent)->transform();
    }
};

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        float set;
        float read;
    };
    const Case cases[] = {{0, 0}, {-30, 330}, {360, 0}, {725, 5}, {-720, 0}, {359.5f, 359.5f}};
    Transform& t = Make("A");
    for (const Case& c : cases) {
        t.SetLocalEulerAngles({0, 0, c.set});
        EXPECT_NEAR(t.localEulerAngles().z, c.read, kTol) << "set " << c.set;
        EXPECT_NEAR(t.eulerAngles().z, c.read, kTol) << "set " << c.set;
    }
}

TEST_F(TransformTest, ChildPoseComposesWithRotationScaleAndFlip) {
    Transform& parent = Make("Parent");
    parent.SetPosition({10, 5, 2});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({1, 0, 3});
    child.SetLocalEulerAngles({0, 0, 300});

    // (1, 0) scaled by 2 and turned by 90 degrees is (0, 2); z adds up for parallax.
    ExpectNear(child.position(), {10, 7, 5});
    EXPECT_NEAR(child.eulerAngles().z, 30, kTol);  // 90 + 300 = 390 -> 30
    ExpectNear(child.right(), {std::cos(0.5236f), std::sin(0.5236f), 0});
    ExpectNear(parent.TransformDirection({1, 0, 0}), {0, 1, 0});
    ExpectNear(parent.TransformVector({1, 0, 0}), {0, 2, 0});
    ExpectNear(parent.InverseTransformPoint(child.position()), {1, 0, 3});

    // A negative x scale mirrors points but leaves the rotation as it reads.
    parent.SetLocalScale({-1, 1, 1});
    ExpectNear(child.position(), {10, 4, 5});
    EXPECT_NEAR(child.eulerAngles().z, 30, kTol);
    ExpectNear(child.lossyScale(), {-1, 1, 1});
}

TEST_F(TransformTest, SetWorldPoseUnderAParent) {
    Transform& parent = Make("Parent");
    parent.SetPosition({3, 4, 0});
    parent.SetLocalEulerAngles({0, 0, 45});
    Transform& child = Make("Child", &parent);
    child.SetPosition({0, 0, 0});
    child.SetEulerAngles({0, 0, 10});
    ExpectNear(child.position(), {0, 0, 0});
    EXPECT_NEAR(child.eulerAngles().z, 10, kTol);
    EXPECT_NEAR(child.localEulerAngles().z, 325, kTol);
    child.SetUp({-1, 0, 0});
    EXPECT_NEAR(child.eulerAngles().z, 90, kTol);
    ExpectNear(child.up(), {-1, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrKeepsNotTheWorldPose) {
    Transform& parent = Make("Parent");
    parent.SetPosition({5, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});

    Transform& kept = Make("Kept");
    kept.SetPosition({5, 2, 0});
    kept.SetLocalEulerAngles({0, 0, 100});
    kept.SetParent(&parent, true);
    ExpectNear(kept.position(), {5, 2, 0});
    EXPECT_NEAR(kept.eulerAngles().z, 100, kTol);
    ExpectNear(kept.localPosition(), {1, 0, 0});
    ExpectNear(kept.lossyScale(), {1, 1, 1});

    Transform& local = Make("Local");
    local.SetPosition({1, 0, 0});
    local.SetParent(&parent, false);
    ExpectNear(local.localPosition(), {1, 0, 0});
    ExpectNear(local.position(), {5, 2, 0});

    // Detaching to the top level keeps the world pose by default.
    kept.SetParent(nullptr);
    ExpectNear(kept.position(), {5, 2, 0});
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_EQ(parent.childCount(), 1);
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    LogCapture log;
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(TransformTest, FindWalksChildPaths) {
    Transform& root = Make("Tank");
    Transform& turret = Make("Turret", &root);
    Transform& muzzle = Make("Muzzle", &turret);
    EXPECT_EQ(root.Find("Turret/Muzzle"), &muzzle);
    EXPECT_EQ(root.Find("Turret"), &turret);
    EXPECT_EQ(root.Find("Muzzle"), nullptr) << "only direct paths";
    EXPECT_EQ(&muzzle.root(), &root);
}

}  // namespace
}  // namespace engine::testing
