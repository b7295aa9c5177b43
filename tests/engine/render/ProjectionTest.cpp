/*
 * Checks the conversions between world points, screen pixels, viewport points and rays. The tests
 * start from LevelCamera, whose numbers can be worked out by hand: from z = -10 it looks towards
 * larger z, and the plane z = 0 shows 24 × 13.5 units. The z of a screen point is its distance
 * ahead of the camera, and converting back to the world relies on it.
 */
#include "engine/render/Projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// A camera ten units in front of the ground plane seeing 13.5 units of height there.
Projection LevelCamera() {
    Projection p;
    p.position = {4, 2, -10};
    // Half the height over the distance is the tangent of half the angle: 2 × atan(0.675) ≈ 68
    // degrees.
    p.fieldOfView = 2 * std::atan(6.75f / 10) * 180 / 3.14159265f;
    p.pixelWidth = 1280;
    p.pixelHeight = 720;
    return p;
}

TEST(ProjectionTest, CameraCentreLandsInTheMiddleOfTheScreen) {
    const Projection p = LevelCamera();
    const Vector3 s = p.WorldToScreenPoint({4, 2, 0});
    EXPECT_NEAR(s.x, 640, 1e-3);
    EXPECT_NEAR(s.y, 360, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-5);
}

TEST(ProjectionTest, ScreenOriginIsBottomLeftAndYGoesUp) {
    const Projection p = LevelCamera();
    const ViewRect view = p.ViewAt(0);
    EXPECT_NEAR(view.yMax - view.yMin, 13.5f, 1e-3);
    // The width follows from the pixel size: 13.5 × 1280 / 720 = 24.
    EXPECT_NEAR(view.xMax - view.xMin, 24.0f, 1e-3);
    const Vector3 bottomLeft = p.WorldToScreenPoint({view.xMin, view.yMin, 0});
    EXPECT_NEAR(bottomLeft.x, 0, 1e-2);
    EXPECT_NEAR(bottomLeft.y, 0, 1e-2);
    const Vector3 higher = p.WorldToScreenPoint({4, 3, 0});
    EXPECT_GT(higher.y, 360);
}

TEST(ProjectionTest, FartherLayersMoveLessOnScreen) {
    const Projection p = LevelCamera();
    // One unit sideways at depth 0 and at depth 10: the far one moves half as many pixels.
    const float nearShift = p.WorldToScreenPoint({5, 2, 0}).x - 640;
    // Depth 10 is 20 units from the camera, depth 0 only 10, so the shift falls from 720 / 13.5 ≈
    // 53.3 pixels to about 26.7.
    const float farShift = p.WorldToScreenPoint({5, 2, 10}).x - 640;
    EXPECT_NEAR(farShift, nearShift / 2, 1e-3);
    EXPECT_NEAR(p.PixelsPerUnitAt(0), nearShift, 1e-3);
}

TEST(ProjectionTest, ConversionsRoundTrip) {
    struct Case {
        bool ortho;
        Vector3 world;
    };
    const Case cases[] = {
        {false, {1, 1, 0}}, {false, {-7, 9, 25}}, {true, {3, -2, 0}}, {true, {10, 4, 50}}};
    for (const Case& c : cases) {
        Projection p = LevelCamera();
        p.orthographic = c.ortho;
        p.pixelX = 100;  // a camera on part of the target
        p.pixelY = 50;
        const Vector3 screen = p.WorldToScreenPoint(c.world);
        // Takes the screen point with its z; without that depth many world points would fit the
        // same pixel.
        const Vector3 back = p.ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        EXPECT_NEAR(back.z, c.world.z, 1e-3);
        const Vector3 viewport = p.WorldToViewportPoint(c.world);
        const Vector3 screen2 = p.ViewportToScreenPoint(viewport);
        EXPECT_NEAR(screen2.x, screen.x, 1e-3);
        EXPECT_NEAR(p.ScreenToViewportPoint(screen).y, viewport.y, 1e-5);
    }
}

TEST(ProjectionTest, RayThroughAScreenPointHitsWhatIsDrawnThere) {
    Projection p = LevelCamera();
    const Vector3 target{8, -1, 5};
    const Vector3 screen = p.WorldToScreenPoint(target);
    const Ray ray = p.ScreenPointToRay(screen);
    // Walk the ray to the target's depth.
    const float t = (target.z - ray.origin.z) / ray.direction.z;
    const Vector3 hit = ray.GetPoint(t);
    EXPECT_NEAR(hit.x, target.x, 1e-3);
    EXPECT_NEAR(hit.y, target.y, 1e-3);
    // With a direction of length one, t is a distance in world units.
    EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5);
}

TEST(ProjectionTest, FieldOfViewWidensTheView) {
    Projection p = LevelCamera();
    p.fieldOfView = 50;
    const float narrow = p.ViewAt(0).yMax - p.ViewAt(0).yMin;
    p.fieldOfView = 62;
    const float wide = p.ViewAt(0).yMax - p.ViewAt(0).yMin;
    EXPECT_GT(wide, narrow);
    // Half of 62 degrees is 31, and the plane is 10 units away, so the height is 20 × tan 31° ≈
    // 12.0.
    EXPECT_NEAR(wide, 2 * 10 * std::tan(31 * 3.14159265f / 180), 1e-3);
}

TEST(ProjectionTest, NothingIsSeenBehindTheCameraOrPastFarPlane) {
    Projection p = LevelCamera();
    // The camera stands at z = -10, so z = -20 is ten units behind it.
    EXPECT_TRUE(p.ViewAt(-20).empty());
    // The far plane is measured from the camera, hence its z is added before going one unit
    // beyond.
    EXPECT_TRUE(p.ViewAt(p.position.z + p.farClipPlane + 1).empty());
    EXPECT_FALSE(p.ViewAt(0).empty());
}

}  // namespace
}  // namespace engine
