/*
 * Checks the hop a wreck makes when its element is destroyed. Initialize places the wreck and
 * starts a tween along the points that GeneratePath returns, so tests look at the points directly
 * and at the position after some frames. Only the sign of the direction matters to the path, with
 * 0 counting as positive.
 */
#include <vector>

#include "game/GameTestKit.h"
#include "game/elements/Mockup.h"
#include "game/elements/PoolManager.h"

namespace Skivra::testing {
namespace {

class MockupTest : public PlayTest {
protected:
    // The fields are spliced in right after the component type, so a non-empty string has to start
    // with a comma. The wreck comes from the pool, already active and with no container as its
    // parent.
    Mockup& Wreck(const std::string& fields = "") {
        AddTemplate("Test/Wreck",
                    R"({"name": "Wreck", "components": [{"type": "Mockup")" + fields + "}]}");
        return *PoolManager::Get<Mockup>(engine::Resources::Load("Test/Wreck"),
                                         PoolManager::Container::None, true, false);
    }
    static engine::Vector3 At(const Mockup& m) { return m.transform().position(); }
};

// Path points are sums of float offsets such as 10 + 0.15, so they are compared by distance and
// not for equality.
void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_LT(engine::Vector3::Distance(a, b), 1e-5f) << a.x << ", " << a.y << ", " << a.z;
}

TEST_F(MockupTest, ABlowFromTheLeftHopsItRightOverALowArc) {
    Mockup& wreck = Wreck();
    wreck.Initialize({10, 2, 1}, 0.8f);  // the blow came from the left
    const std::vector<engine::Vector3> path = wreck.GeneratePath({10, 2, 1}, 0.8f);
    // The start and the end each appear twice, which leaves the apex in the middle at index 2. The
    // hop is 0.3 long and 0.1 high although the direction is 0.8.
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path[0], path[1]);
    ExpectNear(path[2], engine::Vector3{10.15f, 2.1f, 1});  // the apex, halfway
    ExpectNear(path[3], engine::Vector3{10.3f, 2, 1});
    EXPECT_EQ(path[4], path[3]);

    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // The apex lies between start and end, so the height is sampled each frame; a frame may
        // just miss the top, hence the wider tolerance below.
        highest = std::max(highest, At(wreck).y);
    }
    EXPECT_NEAR(At(wreck).x, 10.3f, 1e-4);
    EXPECT_NEAR(At(wreck).y, 2.0f, 1e-4);
    EXPECT_NEAR(highest, 2.1f, 0.01f);
    EXPECT_FALSE(wreck.PathTween);  // released at the end; the wreck stays
    EXPECT_TRUE(wreck.gameObject().activeSelf());
}

TEST_F(MockupTest, ABlowFromTheRightHopsItLeftAndAHitOnTheSpotCountsAsFromTheLeft) {
    Mockup& wreck = Wreck();
    ExpectNear(wreck.GeneratePath({0, 0, 0}, -0.3f)[3], engine::Vector3{-0.3f, 0, 0});
    ExpectNear(wreck.GeneratePath({0, 0, 0}, 0)[3], engine::Vector3{0.3f, 0, 0});
}

TEST_F(MockupTest, WithoutAJumpDurationTheWreckIsOnlyPlaced) {
    Mockup& wreck = Wreck(R"(, "JumpDuration": 0)");
    wreck.Initialize({4, 1, 0}, 1);
    EXPECT_FALSE(wreck.PathTween);
    Frames(30);
    EXPECT_EQ(At(wreck), (engine::Vector3{4, 1, 0}));
}

TEST_F(MockupTest, AFallOffScreenWreckEndsBelowItsStartAndGoesBackToThePool) {
    Mockup& wreck = Wreck(R"(, "FallOffScreen": true, "OffscreenOffset": 3)");
    const std::vector<engine::Vector3> path = wreck.GeneratePath({0, 5, 0}, 1);
    ASSERT_EQ(path.size(), 7u);
    // The fall goes on in steps of 0.3 to the side. With an offset of 3 it ends at 5 - 3 = 2 and
    // passes 3.5 halfway.
    ExpectNear(path[4], engine::Vector3{0.6f, 3.5f, 0});
    ExpectNear(path[6], engine::Vector3{0.9f, 2, 0});
    wreck.Initialize({0, 5, 0}, 1);
    Frames(20);
    EXPECT_TRUE(wreck.gameObject().activeSelf());
    Frames(20);
    EXPECT_FALSE(wreck.gameObject().activeSelf());
    EXPECT_TRUE(PoolManager::Contains(wreck.gameObject()));
}

TEST_F(MockupTest, LookingOnTheDamageSourceMirrorsTheWreckByTheBlowsSide) {
    Mockup& wreck = Wreck(R"(, "LookOnDamageSource": true)");
    wreck.transform().SetLocalScale({2, 1, 1});
    wreck.Initialize({0, 0, 0}, -0.5f);
    EXPECT_EQ(wreck.transform().localScale().x, -2);
    // The wreck is at -2 by now. Getting 2 back shows that the sign is set from the blow and not
    // multiplied onto the present scale, while the size of 2 is kept.
    wreck.Initialize({0, 0, 0}, 0);
    EXPECT_EQ(wreck.transform().localScale().x, 2);
}

TEST_F(MockupTest, AWreckTakenAwayMidHopStopsMoving) {
    Mockup& wreck = Wreck();
    wreck.Initialize({0, 0, 0}, 1);
    Frames(5);
    wreck.Kill();  // the wreck limiter's plain kill: back to the pool at (-50, -50)
    const engine::Vector3 parked = At(wreck);
    // A tween left running would pull the parked wreck back onto its path during these frames.
    Frames(30);
    EXPECT_EQ(At(wreck), parked);
}

}  // namespace
}  // namespace Skivra::testing
