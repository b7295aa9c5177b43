/*
 * Runs small scene components through simulated frames and reads back what they did to their
 * objects. The fixture registers the foundation types and then steps a headless application by 0.1
 * s a frame, so every delay below can be counted in frames. Components act only as frames pass or
 * when they are added, so each test sets up, steps, then looks. The area test needs no
 * application, only a seeded random generator.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/foundation/Area.h"
#include "game/foundation/DestroyTimer.h"
#include "game/foundation/DetachDelayed.h"
#include "game/foundation/DisableOnPlatform.h"
#include "game/foundation/FixedTransform.h"
#include "game/foundation/FoundationTypes.h"
#include "tests/support/MemoryResources.h"

namespace {

using namespace Skivra;

class SceneComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterFoundationTypes(); }
    // Frames of 0.1 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Frame(0.1);
    }
    engine::Application app{engine::Application::Settings{true, 0.1}};
};

TEST_F(SceneComponentsTest, DestroyTimerStartsWhenEnabledAndUsesItsRandomRange) {
    engine::Random::InitState(3);
    engine::GameObject* go = engine::CreateGameObject("Wreck");
    engine::Handle<engine::GameObject> handle = go;
    auto& timer = go->AddComponent<DestroyTimer>();
    timer.SetEnabled(false);
    // Two seconds pass while the timer is disabled, far beyond any delay used here, so a countdown
    // that ran regardless would have destroyed the object.
    Frames(20);
    EXPECT_TRUE(handle);
    timer.UseRandomDelay = true;
    timer.RandomDelayRange = {0.5f, 0.6f};
    go->SendMessage("SetEnabled");  // an animation event
    Frames(1);
    EXPECT_GE(timer.Delay, 0.5f);
    EXPECT_LE(timer.Delay, 0.6f);
    // Nine frames have now run since enabling, 0.9 s, which is past the longest possible delay of
    // 0.6 s. The handle turns false once its object is gone, where the raw pointer would dangle.
    Frames(8);
    EXPECT_FALSE(handle);
}

TEST_F(SceneComponentsTest, DetachDelayedMovesTheObjectToTheTopLevel) {
    engine::GameObject* parent = engine::CreateGameObject("Building");
    engine::GameObject* piece = engine::CreateGameObject("Piece", &parent->transform());
    // With 0.25 s to wait, two frames (0.2 s) are too few and four (0.4 s) are enough.
    piece->AddComponent<DetachDelayed>().Delay = 0.25f;
    Frames(2);
    EXPECT_EQ(piece->transform().parent(), &parent->transform());
    Frames(2);
    EXPECT_EQ(piece->transform().parent(), nullptr);
    EXPECT_TRUE(piece->alive());
}

TEST_F(SceneComponentsTest, DisableOnPlatform) {
    engine::GameObject* xbox = engine::CreateGameObject("X");
    auto& a = xbox->AddComponent<DisableOnPlatform>();
    // Without a configured platform the component switches only itself off and leaves its object
    // active.
    EXPECT_FALSE(a.enabled());
    EXPECT_TRUE(xbox->activeSelf());

    test::MemoryResources files;
    files["resources/Test/Desktop.json"] = R"({"name": "S", "components": [
        {"type": "DisableOnPlatform", "_platform": "Standalone"}]})";
    const engine::Template* desktop = engine::Resources::Load("Test/Desktop");
    ASSERT_NE(desktop, nullptr);
    EXPECT_FALSE(engine::Instantiate(*desktop)->activeSelf());
}

TEST_F(SceneComponentsTest, FixedTransformIgnoresItsParentsMoves) {
    engine::GameObject* parent = engine::CreateGameObject("Plane");
    engine::GameObject* child = engine::CreateGameObject("Label", &parent->transform());
    child->transform().SetPosition({1, 1, 0});
    child->AddComponent<FixedTransform>();
    // An ordinary child at offset (1, 1) would be carried along: the quarter turn makes the offset
    // (-1, 1), and the move puts it at (4, 1) with a rotation of 90.
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetRotationZ(90);
    Frames(1);
    EXPECT_NEAR(child->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 1, 1e-4);
    EXPECT_NEAR(child->transform().rotationZ(), 0, 1e-3);
}

TEST(Area, PicksInsideItsBounds) {
    engine::Random::InitState(11);
    Area area;
    area.AreaCenter = {10, 2, 5};
    area.AreaBounds = {3, 1};
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 p = area.PickPoint();
        // The bounds are half extents around the centre: x is 10 ± 3, y is 2 ± 1, and z is the
        // centre's own.
        EXPECT_GE(p.x, 7);
        EXPECT_LE(p.x, 13);
        EXPECT_GE(p.y, 1);
        EXPECT_LE(p.y, 3);
        EXPECT_EQ(p.z, 5);
    }
}

}  // namespace
