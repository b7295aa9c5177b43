#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

// Writes down the visibility notifications its object gets.
class VisibilityLog : public Component {
public:
    std::string seen;
    void OnBecameVisible() override { seen += "V"; }
    void OnBecameInvisible() override { seen += "I"; }
};

// Visibility comes from the cameras' views, so it must behave the same whether frames are
// drawn or not.
class VisibilityTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        app.emplace();
        if (GetParam()) {
            app->AddSystem<RenderSystem>(std::make_unique<OffscreenDevice>(320, 180));
        } else {
            app->AddSystem<RenderSystem>(std::make_unique<NullDevice>(320, 180));
        }
        GameObject* cam = app->world().CreateGameObject("Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = &cam->AddComponent<Camera>();
        camera->fieldOfView = 2 * std::atan(4.5f / 10) * 180 / 3.14159265f;  // 16 × 9 at z 0
        object = app->world().CreateGameObject("Unit");
        renderer = &object->AddComponent<SpriteRenderer>();
        renderer->sprite = test::SolidSprite({255, 255, 255, 255});  // one unit
        log = &object->AddComponent<VisibilityLog>();
    }
    void TearDown() override { app.reset(); }

    std::string Step(float x) {
        object->transform().SetPosition({x, 0, 0});
        app->Frame(1.0 / 60);
        std::string s;
        s.swap(log->seen);
        return s;
    }

    std::optional<Application> app;
    Camera* camera = nullptr;
    GameObject* object = nullptr;
    SpriteRenderer* renderer = nullptr;
    VisibilityLog* log = nullptr;
};

TEST_P(VisibilityTest, FlipsAsTheObjectCrossesTheViewEdge) {
    // The view ends at x = 8; the sprite reaches half a unit either side of its position.
    EXPECT_EQ(Step(20), "");
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(Step(8.6f), "");
    EXPECT_EQ(Step(8.4f), "V");  // its left edge is inside
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(Step(0), "");
    EXPECT_EQ(Step(-8.4f), "");
    EXPECT_EQ(Step(-8.6f), "I");
    EXPECT_EQ(Step(-30), "");
    EXPECT_EQ(Step(0), "V");
}

TEST_P(VisibilityTest, FollowsTheCameraAndItsMask) {
    EXPECT_EQ(Step(0), "V");
    camera->transform().SetPosition({40, 0, -10});
    EXPECT_EQ(Step(0), "I");
    camera->transform().SetPosition({0, 0, -10});
    object->SetLayer(9);
    camera->cullingMask = ~(1u << 9);
    EXPECT_EQ(Step(0), "");
    camera->cullingMask = ~0u;
    EXPECT_EQ(Step(0), "V");
    // A second camera that sees it keeps it visible while the first looks away.
    GameObject* second = app->world().CreateGameObject("Second");
    second->transform().SetPosition({0, 0, -10});
    second->AddComponent<Camera>();
    camera->transform().SetPosition({40, 0, -10});
    EXPECT_EQ(Step(0), "");
    second->SetActive(false);
    EXPECT_EQ(Step(0), "I");
}

TEST_P(VisibilityTest, DisablingTheRendererTellsTheObjectDeactivatingDoesNot) {
    EXPECT_EQ(Step(0), "V");
    renderer->SetEnabled(false);
    EXPECT_EQ(Step(0), "I");
    renderer->SetEnabled(true);
    EXPECT_EQ(Step(0), "V");
    // A pooled object goes away quietly and is seen afresh when it comes back.
    object->SetActive(false);
    EXPECT_EQ(Step(0), "");
    object->SetActive(true);
    EXPECT_EQ(Step(0), "V");
}

TEST_P(VisibilityTest, DeeperLayersAreSeenWiderAndFarPlaneCuts) {
    // At depth 10 the view is twice as wide: x = 12 is still inside.
    object->transform().SetPosition({12, 0, 10});
    app->Frame(1.0 / 60);
    EXPECT_EQ(log->seen, "V");
    camera->farClipPlane = 15;  // now depth 10 is 20 units away: beyond it
    app->Frame(1.0 / 60);
    EXPECT_EQ(log->seen, "VI");
}

INSTANTIATE_TEST_SUITE_P(Devices, VisibilityTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Offscreen" : "Null"; });

}  // namespace
}  // namespace engine
