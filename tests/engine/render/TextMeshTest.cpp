#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::PixelBox;
using test::RenderTest;

class TextMeshTest : public RenderTest {
protected:
    // The text box on screen, as the text mesh itself reports it.
    PixelBox ExpectedBox(const TextMesh& text) {
        RenderBounds b;
        EXPECT_TRUE(text.GetBounds(b));
        const Vector3 lo = camera->WorldToScreenPoint({b.rect.xMin, b.rect.yMin, b.z});
        const Vector3 hi = camera->WorldToScreenPoint({b.rect.xMax, b.rect.yMax, b.z});
        return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x) + 1,
                static_cast<int>(hi.y) + 1};
    }
};

TEST_F(TextMeshTest, LatinAndCyrillicPutInkInsideTheirBox) {
    for (const char* words : {"Skivra 123", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}) {
        auto& text = Spawn("Label", {-2, 1, 0})->AddComponent<TextMesh>();
        text.text = words;
        text.fontSize = 40;
        text.characterSize = 0.2f;  // an em of 0.8 units: 16 pixels
        text.color = Color(1, 1, 0, 1);
        const PixelBox box = ExpectedBox(text);
        const Image& frame = Frame();
        const PixelBox ink = test::InkBounds(frame, kBackground, 60);
        EXPECT_GE(ink.x0, box.x0 - 1) << words;
        EXPECT_LE(ink.x1, box.x1 + 1) << words;
        EXPECT_GE(ink.y0, box.y0 - 1) << words;
        EXPECT_LE(ink.y1, box.y1 + 1) << words;
        // Real glyphs, not a speck: ink spans most of the box's width.
        EXPECT_GT(ink.x1 - ink.x0, (box.x1 - box.x0) * 0.7) << words;
        const int yellow = test::CountPixels(
            frame, box, [](Pixel p) { return p.r > 200 && p.g > 200 && p.b < 60; });
        EXPECT_GT(yellow, 60) << words;
        text.gameObject().SetActive(false);
    }
}

TEST_F(TextMeshTest, AnchorPutsTheChosenCornerAtTheObject) {
    auto& text = Spawn("Label", {0, 0, 0})->AddComponent<TextMesh>();
    text.text = "Anchor";
    text.fontSize = 40;
    text.characterSize = 0.2f;
    text.anchor = TextAnchor::LowerLeft;
    PixelBox ink = test::InkBounds(Frame(), kBackground, 60);
    EXPECT_GE(ink.x0, 159);
    EXPECT_GE(ink.y0, 88);  // DejaVu's descent leaves a little room under the baseline
    text.anchor = TextAnchor::UpperRight;
    ink = test::InkBounds(Frame(), kBackground, 60);
    EXPECT_LE(ink.x1, 161);
    EXPECT_LE(ink.y1, 91);
}

TEST_F(TextMeshTest, AlphaFadesTheText) {
    auto& text = Spawn("Label", {0, 0, 0})->AddComponent<TextMesh>();
    text.text = "+50";
    text.fontSize = 60;
    text.characterSize = 0.2f;
    auto brightest = [&]() {
        const Image& frame = Frame();
        int best = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) best = std::max<int>(best, frame.AtScreen(x, y).r);
        return best;
    };
    EXPECT_GT(brightest(), 240);
    text.color = Color(1, 1, 1, 0.5f);
    EXPECT_NEAR(brightest(), 128, 6);
    text.color = Color(1, 1, 1, 0);
    EXPECT_EQ(brightest(), 0);
}

TEST_F(TextMeshTest, TextJoinsTheDrawCallOfTheSpritesOnItsPage) {
    // A sprite packed with the game's sprites, a text between two of them in the drawing
    // order: the glyphs come from the same page, so all goes out in one call.
    const auto place = SpriteLibrary::Shared().atlas().Add(Image(32, 32, {0, 200, 0, 255}));
    ASSERT_TRUE(place);
    auto packed = std::make_shared<Sprite>();
    packed->texture = place->texture;
    packed->x = place->x;
    packed->y = place->y;
    packed->w = packed->h = 32;
    SpriteAt({-5, 0, 0}, packed).sortingOrder = 0;
    auto& text = Spawn("Label", {0, 0, 0})->AddComponent<TextMesh>();
    text.text = "Score 4711";
    text.fontSize = 37;  // a size no other test draws, so its glyphs are packed now
    text.characterSize = 0.2f;
    text.sortingOrder = 1;
    SpriteAt({5, 0, 0}, packed).sortingOrder = 2;
    const Image& frame = Frame();
    EXPECT_EQ(render->lastStats().batches, 1);
    EXPECT_EQ(At(frame, {-5, 0, 0}), (Pixel{0, 200, 0, 255}));
    EXPECT_GT(test::CountPixels(frame, ExpectedBox(text), [](Pixel p) { return p.r > 128; }), 40);
}

}  // namespace
}  // namespace engine
