#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderTest;

class TrailRendererTest : public RenderTest {};

TEST_F(TrailRendererTest, LeavesARibbonThatFadesAndClears) {
    auto& trail = Spawn("Bullet", {-6, 0, 0})->AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.startWidth = 0.5f;
    trail.endWidth = 0.5f;
    trail.startColor = Color(1, 1, 1, 1);
    trail.endColor = Color(1, 1, 1, 1);
    // Fly right at 6 units per second for half a second.
    for (int i = 0; i < 30; ++i) {
        trail.transform().SetPosition({-6 + 6 * (i / 60.0f), 0, 0});
        Frame();
    }
    EXPECT_GT(trail.positionCount(), 10);
    const Image& frame = render->lastFrame();
    EXPECT_GT(At(frame, {-4, 0, 0}).r, 200);  // behind the bullet
    EXPECT_LT(At(frame, {-4, 1, 0}).r, 20);   // but only half a unit wide
    EXPECT_LT(At(frame, {0, 0, 0}).r, 20);    // not ahead of it
    // Standing still, the old points expire.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_LE(trail.positionCount(), 1);
    EXPECT_LT(At(render->lastFrame(), {-4, 0, 0}).r, 20);
    // A pooled bullet moved far away draws no line from its old place once cleared.
    trail.transform().SetPosition({-6, 0, 0});
    Frame();
    trail.Clear();
    trail.transform().SetPosition({6, 0, 0});
    Frame();
    EXPECT_LT(At(render->lastFrame(), {0, 0, 0}).r, 20);
}

}  // namespace
}  // namespace engine
