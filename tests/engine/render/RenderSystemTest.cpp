#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderTest;

class PictureFilterTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        render->DrawPixelsOnlyWhen([this] { return wanted; });
    }
    // The device's own pixels, whatever was kept.
    Image DevicePixels() {
        Image pixels;
        EXPECT_TRUE(render->device().ReadPixels(pixels));
        return pixels;
    }
    bool wanted = true;
};

// A frame the filter does not want leaves the device's pixels and the kept picture as the
// last wanted frame drew them, though every seen renderer drew into the list.
TEST_F(PictureFilterTest, AnUnwantedFrameKeepsTheLastPictureYetItsRenderersDraw) {
    SpriteRenderer& sprite = SpriteAt({0, 0, 0}, test::SolidSprite({255, 0, 0, 255}));
    Frame();
    EXPECT_EQ(render->lastDrawnFrame(), Time::frameCount());
    EXPECT_GT(At(render->lastFrame(), {0, 0, 0}).r, 200);

    const long drawn = render->lastDrawnFrame();
    wanted = false;
    sprite.transform().SetPosition({4, 0, 0});
    Frame();
    EXPECT_EQ(render->lastDrawnFrame(), drawn);
    EXPECT_EQ(render->lastStats().renderersDrawn, 1);
    EXPECT_EQ(render->lastStats().batches, 0) << "nothing went to the device";
    EXPECT_GT(At(render->lastFrame(), {0, 0, 0}).r, 200);
    EXPECT_LT(At(render->lastFrame(), {4, 0, 0}).r, 20);
    EXPECT_GT(At(DevicePixels(), {0, 0, 0}).r, 200);

    wanted = true;
    Frame();
    EXPECT_EQ(render->lastDrawnFrame(), Time::frameCount());
    EXPECT_LT(At(render->lastFrame(), {0, 0, 0}).r, 20);
    EXPECT_GT(At(render->lastFrame(), {4, 0, 0}).r, 200);
}

// What drawing leaves behind happens on an unwanted frame too: a text drawn only in such a
// frame has its glyphs packed into the shared pages, where a drawn frame would have put them.
TEST_F(PictureFilterTest, AnUnwantedFramePacksTheGlyphsOfTheTextsItSees) {
    SpriteLibrary::Shared().Clear();
    auto& text = Spawn("Label", {100, 0, 0})->AddComponent<TextMesh>();
    text.text = "Qz 7";
    text.fontSize = 40;
    text.characterSize = 0.725f;  // an em of 2.9 units: 58 pixels, a size no other test draws
    wanted = false;
    // Out of the camera's view it is not drawn, so nothing is packed.
    Frame();
    EXPECT_EQ(SpriteLibrary::Shared().atlas().pageCount(), 0u);
    text.transform().SetPosition({-2, 0, 0});
    Frame();
    EXPECT_EQ(SpriteLibrary::Shared().atlas().pageCount(), 1u);
    EXPECT_EQ(render->lastDrawnFrame(), -1);
}

// Unset, every frame is drawn.
TEST_F(RenderTest, WithoutAPictureFilterEveryFrameIsDrawn) {
    SpriteRenderer& sprite = SpriteAt({0, 0, 0}, test::SolidSprite({255, 0, 0, 255}));
    for (float x : {0.0f, 4.0f, -4.0f}) {
        sprite.transform().SetPosition({x, 0, 0});
        EXPECT_GT(At(Frame(), {x, 0, 0}).r, 200) << x;
        EXPECT_EQ(render->lastDrawnFrame(), Time::frameCount());
    }
}

}  // namespace
}  // namespace engine
