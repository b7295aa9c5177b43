/*
 * Builds small object hierarchies in the fixture's world and checks the position, angle, scale and
 * direction values their transforms report. Some tests compare against numbers worked out by hand,
 * within a tolerance. The kept-pose tests read the values first, change something higher up, and
 * read again, so a world value left over from before the change shows up. The broadest of them
 * rebuilds the hierarchy from its local values after each step and demands bit-for-bit equal
 * results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreFixtures.h"

namespace engine::testing {
namespace {

// An absolute tolerance. Near 359.5 neighbouring floats are about 3e-5 apart, so it allows only
// some three rounding steps for the largest angles here.
constexpr float kTol = 1e-4f;

// Compares each component on its own and carries on after a mismatch, so one failure can report x,
// y and z together. The reported line is the one in here, not the caller's.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

class TransformTest : public CoreTest {
protected:
    // A null parent gives a top-level object. The object is created through the fixture's world;
    // the tests only hold the reference and do not free it.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return world().CreateGameObject(name, parent)->transform();
    }
};

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        float set;
        float read;
    };
    // Whole turns drop out and the result lies in [0, 360): -30 + 360 = 330, 725 - 2 * 360 = 5,
    // and 360 itself reads 0. The comparison is not circular, so a result just below 360 would
    // fail where 0 is expected.
    const Case cases[] = {{0, 0}, {-30, 330}, {360, 0}, {725, 5}, {-720, 0}, {359.5f, 359.5f}};
    Transform& t = Make("A");
    for (const Case& c : cases) {
        t.SetLocalEulerAngles({0, 0, c.set});
        EXPECT_NEAR(t.localEulerAngles().z, c.read, kTol) << "set " << c.set;
        // Without a parent the world angle must equal the local one.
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
    // 0.5236 radians is 30 degrees, the world angle checked above.
    ExpectNear(child.right(), {std::cos(0.5236f), std::sin(0.5236f), 0});
    // A direction is only turned, while a vector is turned and scaled, hence length 1 here and 2
    // on the next line. Neither adds the parent's position.
    ExpectNear(parent.TransformDirection({1, 0, 0}), {0, 1, 0});
    ExpectNear(parent.TransformVector({1, 0, 0}), {0, 2, 0});
    // Undoes the steps in reverse: (10, 7, 5) less the position is (0, 2, 3), turned back by 90
    // degrees (2, 0, 3), divided by the scale (1, 0, 3).
    ExpectNear(parent.InverseTransformPoint(child.position()), {1, 0, 3});

    // A negative x scale mirrors points but leaves the rotation as it reads.
    parent.SetLocalScale({-1, 1, 1});
    // The local (1, 0) is mirrored to (-1, 0), turned to (0, -1) and added to (10, 5), giving (10,
    // 4).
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
    // The turn set after the position must leave the position where it was.
    ExpectNear(child.position(), {0, 0, 0});
    EXPECT_NEAR(child.eulerAngles().z, 10, kTol);
    // The local angle makes up the difference to the parent: 10 - 45 = -35, which reads 325.
    EXPECT_NEAR(child.localEulerAngles().z, 325, kTol);
    // Up at angle t is (-sin t, cos t), so (-1, 0) means 90 degrees in the world, whatever the
    // parent's 45 are.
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
    // The offset (0, 2) from the parent, turned back by 90 degrees and halved, is (1, 0). The
    // world scale stays 1 under a parent scaled by 2, so the local scale has to become a half.
    ExpectNear(kept.localPosition(), {1, 0, 0});
    ExpectNear(kept.lossyScale(), {1, 1, 1});

    Transform& local = Make("Local");
    local.SetPosition({1, 0, 0});
    local.SetParent(&parent, false);
    ExpectNear(local.localPosition(), {1, 0, 0});
    // Here the locals stay and the world pose moves: (1, 0) is doubled, turned to (0, 2) and added
    // to (5, 0), which lands on the same spot as the other child.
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
    // B already hangs under A, so this would close a loop. The call is refused with one warning
    // and both parent links stay as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// The world values a transform gives, compared bit for bit with a twin built afresh.
struct WorldPose {
    Vector3 position, euler, scale, right, up, point, vector, direction, inverse;
    bool operator==(const WorldPose&) const = default;
};

// Also called with its result thrown away, simply to make a transform work out its world values.
// The uneven probe numbers make it unlikely that a wrong pose gives the right result by chance.
WorldPose Read(const Transform& t) {
    return {t.position(),
            t.eulerAngles(),
            t.lossyScale(),
            t.right(),
            t.up(),
            t.TransformPoint({0.3f, -1.7f, 0.5f}),
            t.TransformVector({1.1f, 0.4f, 0}),
            t.InverseTransformDirection({0.6f, 0.8f, 0}),
            t.InverseTransformPoint({2, 3, 1})};
}

class TransformKeptPoseTest : public TransformTest {
protected:
    // A copy of the hierarchy under `t` made of new objects that have never been read.
    Transform& Twin(const Transform& t, Transform* parent = nullptr) {
        Transform& copy = Make("Twin", parent);
        copy.SetLocalPosition(t.localPosition());
        copy.SetLocalEulerAngles(t.localEulerAngles());
        copy.SetLocalScale(t.localScale());
        // Children are copied in index order, because the comparison pairs the two hierarchies by
        // child index.
        for (int i = 0; i < t.childCount(); ++i) Twin(*t.GetChild(i), &copy);
        return copy;
    }

    // Every object under `t` reads exactly what its fresh twin reads.
    void ExpectSameAsFresh(const Transform& t, const Transform& twin, const std::string& step) {
        EXPECT_TRUE(Read(t) == Read(twin)) << step << ": " << t.gameObject().name();
        // Stops this call when the counts differ, so the loop below does not ask the twin for a
        // child it lacks.
        ASSERT_EQ(t.childCount(), twin.childCount());
        for (int i = 0; i < t.childCount(); ++i)
            ExpectSameAsFresh(*t.GetChild(i), *twin.GetChild(i), step);
    }
};

TEST_F(TransformKeptPoseTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& parent = Make("Parent", &a);
    Transform& child = Make("Child", &parent);
    Transform& leaf = Make("Leaf", &child);
    a.SetPosition({1, 2, 3});
    parent.SetLocalPosition({2, 0, 1});
    parent.SetLocalEulerAngles({0, 0, 30});
    child.SetLocalPosition({0, 1.5f, 0});
    child.SetLocalScale({1, -2, 1});
    leaf.SetLocalPosition({0.25f, 0, -1});
    b.SetPosition({-4, 1, 0});
    b.SetLocalEulerAngles({0, 0, 200});

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on one another, so their order matters. After the reparenting and detaching,
    // A stands alone and Child > Leaf > B > Parent forms one chain, which the last moves of Child
    // must carry along.
    const Step steps[] = {
        {"move the root", [&] { a.SetPosition(Vector3(-3, 7, 2)); }},
        {"turn the root", [&] { a.SetLocalEulerAngles(Vector3(0, 0, 75)); }},
        {"flip the root", [&] { a.SetLocalScale(Vector3(-1, 2, 1)); }},
        {"rotate the middle", [&] { parent.Rotate(-50); }},
        {"turn the middle in the world", [&] { parent.SetRotationZ(10); }},
        {"move a child in the world", [&] { child.SetPosition(Vector3(4, 4, 0)); }},
        {"point a child", [&] { child.SetRight(Vector3(-1, 1, 0)); }},
        {"reparent keeping the world", [&] { parent.SetParent(&b, true); }},
        {"move the new root", [&] { b.SetLocalPosition(Vector3(6, -2, 0)); }},
        {"reparent keeping the locals", [&] { child.SetParent(&a, false); }},
        {"detach", [&] { a.DetachChildren(); }},
        {"attach a root under a leaf", [&] { b.SetParent(&leaf, true); }},
        {"move that root twice",
         [&] {
             // Nothing is read between the two moves, so the second one meets values that are
             // already out of date.
             child.SetLocalPosition(Vector3(1, 1, 1));
             child.SetLocalPosition(Vector3(-1, 0.5f, 0));
         }},
        {"set the same values again", [&] { child.SetLocalPosition(child.localPosition()); }},
    };
    for (const Step& step : steps) {
        // Read everything first so that stale kept values would show.
        for (Transform* t : {&a, &b, &parent, &child, &leaf}) Read(*t);
        step.change();
        for (Transform* t : {&a, &b, &parent, &child, &leaf}) {
            // Only roots are compared. The recursion reaches the rest, and a twin of a child alone
            // would lack the ancestors that shape its world pose.
            if (t->parent()) continue;
            ExpectSameAsFresh(*t, Twin(*t), step.what);
        }
    }
}

TEST_F(TransformKeptPoseTest, MovingAParentMovesAChildThatWasRead) {
    Transform& parent = Make("Parent");
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    // These reads come before the parent changes, so the checks below fail if the child goes on
    // giving what it worked out here.
    ExpectNear(child.position(), {1, 0, 0});
    EXPECT_NEAR(child.eulerAngles().z, 0, kTol);

    parent.SetPosition({0, 5, 0});
    ExpectNear(child.position(), {1, 5, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    // (1, 0) turned to (0, 1) plus (0, 5) is (0, 6); with the scale of 3 below it becomes (0, 3) +
    // (0, 5) = (0, 8).
    ExpectNear(child.position(), {0, 6, 0});
    ExpectNear(child.right(), {0, 1, 0});
    parent.SetLocalScale({3, 3, 1});
    ExpectNear(child.position(), {0, 8, 0});
    ExpectNear(child.lossyScale(), {3, 3, 1});

    // Under another parent it follows that one only.
    Transform& other = Make("Other");
    other.SetPosition({-10, 0, 0});
    child.SetParent(&other, false);
    ExpectNear(child.position(), {-9, 0, 0});
    parent.SetPosition({100, 100, 0});
    ExpectNear(child.position(), {-9, 0, 0});
    EXPECT_NEAR(child.rotationZ(), 0, kTol);
}

TEST_F(TransformKeptPoseTest, WorldVersionChangesOnlyWhenThePoseMay) {
    Transform& root = Make("Root");
    Transform& child = Make("Child", &root);
    Transform& sibling = Make("Sibling", &root);
    // Versions are compared only for being equal or different; the tests expect no particular
    // number or step.
    const std::uint32_t first = child.worldVersion();
    child.position();
    root.lossyScale();
    EXPECT_EQ(child.worldVersion(), first) << "reading changes nothing";
    sibling.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(child.worldVersion(), first) << "a sibling's move is not ours";
    root.SetLocalPosition(root.localPosition());
    root.SetLocalEulerAngles(root.localEulerAngles());
    EXPECT_EQ(child.worldVersion(), first) << "setting the values held changes nothing";

    root.SetLocalPosition({0, 1, 0});
    const std::uint32_t moved = child.worldVersion();
    EXPECT_NE(moved, first);
    // Two changes in a row after the version was read: it differs from the one read.
    root.SetLocalPosition({0, 2, 0});
    root.Rotate(5);
    EXPECT_NE(child.worldVersion(), moved);

    const std::uint32_t before = child.worldVersion();
    // The locals are kept, so the child loses the root's offset and turn and its world pose really
    // changes.
    child.SetParent(nullptr, false);
    EXPECT_NE(child.worldVersion(), before) << "a new parent is a new pose";
}

// A path starts at the children of the object asked, with a slash between levels. A name further
// down is not searched for, and a path that leads nowhere gives null.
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
