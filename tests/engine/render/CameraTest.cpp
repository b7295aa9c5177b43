/*
 * Checks how cameras are chosen and ordered, how they map between world and screen, and how their
 * settings show in rendered pixels. The tests change the fixture's camera or add one of their own,
 * then either ask for a projection directly or render with Frame and inspect the image.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderTest;

class CameraTest : public RenderTest {};

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), camera);
    GameObject* other = Spawn("Other", {0, 0, -10});
    // Enabled but not tagged, so it does not take over as main once the tagged camera is disabled;
    // main is then null.
    auto& second = other->AddComponent<Camera>();
    second.depth = -1;
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(Camera::allCameras().front(), &second);  // lower depth draws first
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(CameraTest, UiCanvasExpandsToTheScreenShape) {
    struct Case {
        int w, h;
        float viewW, viewH;
    };
    // 1280 × 720 always in view; the longer side gets more canvas.
    const Case cases[] = {{1280, 720, 1280, 720},
                          {640, 360, 1280, 720},
                          {800, 600, 1280, 960},
                          {2560, 1080, 1706.667f, 720}};
    GameObject* ui = Spawn("UI Camera", {0, 0, -100});
    auto& uiCamera = ui->AddComponent<Camera>();
    uiCamera.orthographic = true;
    uiCamera.virtualCanvas = {1280, 720};
    for (const Case& c : cases) {
        // The scale is the smaller of w / 1280 and h / 720, and the view is the screen size
        // divided by it. For 800 x 600 that is min(0.625, 0.833) = 0.625, giving 1280 x 960; for
        // 2560 x 1080 it is 1.5, giving 1706.667 x 720.
        const Projection p = uiCamera.ProjectionFor(c.w, c.h);
        const ViewRect view = p.ViewAt(0);
        EXPECT_NEAR(view.xMax - view.xMin, c.viewW, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(view.yMax - view.yMin, c.viewH, 0.01f) << c.w << "x" << c.h;
        // Canvas corners stay on screen.
        const Vector3 corner = p.WorldToScreenPoint({640, 360, 0});
        EXPECT_LE(corner.x, c.w + 0.01f);
        EXPECT_LE(corner.y, c.h + 0.01f);
    }
}

TEST_F(CameraTest, ViewportRectDrawsOnPartOfTheScreen) {
    camera->rect = Rect(0.5f, 0, 0.5f, 1);  // the right half
    camera->backgroundColor = Color(0, 1, 0, 1);
    const Image& frame = Frame();
    EXPECT_LT(frame.AtScreen(40, 90).g, 20);
    EXPECT_GT(frame.AtScreen(280, 90).g, 240);
    // Screen points count over the whole screen.
    EXPECT_NEAR(camera->WorldToScreenPoint(camera->transform().position() + Vector3(0, 0, 10)).x,
                240, 1e-3);
}

TEST_F(CameraTest, FieldOfViewChangesTheNextFrame) {
    SpriteAt({0, 0, 0}, test::SolidSprite({255, 255, 255, 255}));
    const test::PixelBox before = test::InkBounds(Frame(), kBackground);
    camera->fieldOfView *= 0.5f;
    const test::PixelBox after = test::InkBounds(Frame(), kBackground);
    // Halving the angle at least doubles the size on screen; 1.8 leaves room for rounding to whole
    // pixels.
    EXPECT_GT(after.x1 - after.x0, 1.8 * (before.x1 - before.x0));
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheMainCamera) {
    camera->transform().SetPosition({12, 3, -14.5f});
    const Vector3 screen = camera->WorldToScreenPoint({10, 5, 0});
    const Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
    const Ray ray = camera->ScreenPointToRay(screen);
    // Steps along the ray to the plane z = 0, where the original point lies.
    const Vector3 hit = ray.GetPoint((0 - ray.origin.z) / ray.direction.z);
    EXPECT_NEAR(hit.x, 10, 1e-3);
    EXPECT_NEAR(hit.y, 5, 1e-3);
}

}  // namespace
}  // namespace engine
