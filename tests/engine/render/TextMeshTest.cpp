#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
