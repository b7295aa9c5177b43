/*
 * Draws small scenes of sprites and checks the result by reading pixels back from the finished
 * frame. A test places sprites with SpriteAt, changes the renderer, its material or the camera,
 * calls Frame() to draw, then samples by world position with At or by pixel with AtScreen. The
 * expected numbers rest on one scale: with the camera at z -10, a unit at depth 0 covers 20
 * pixels, and the middle of the view is pixel (160, 90) with y growing upwards. The kept quad is
 * checked through GetBounds instead, with no frame drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/ImageEffects.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using test::PixelBox;
using test::RenderTest;

class SpriteRendererTest : public RenderTest {};

TEST_F(SpriteRendererTest, SpriteAppearsWhereTheCameraSays) {
    // Off the origin on purpose: drawing that ignored the camera's position would put the sprite
    // at (220, 130). It must be at (200, 110), since it is 2 units right of the camera and 1 above
    // it.
    camera->transform().SetPosition({1, 1, -10});  // the camera has moved on
    SpriteAt({3, 2, 0}, test::SolidSprite({0, 255, 0, 255}));
    const Image& frame = Frame();
    const Vector3 centre = camera->WorldToScreenPoint({3, 2, 0});
    EXPECT_NEAR(centre.x, 160 + 2 * 20, 1e-3);
    EXPECT_NEAR(centre.y, 90 + 1 * 20, 1e-3);
    const PixelBox ink = test::InkBounds(frame, RenderTest::kBackground);
    // One unit square: 20 pixels around the centre.
    EXPECT_NEAR(ink.x0, centre.x - 10, 1);
    EXPECT_NEAR(ink.x1, centre.x + 10, 1);
    EXPECT_NEAR(ink.y0, centre.y - 10, 1);
    EXPECT_NEAR(ink.y1, centre.y + 10, 1);
    EXPECT_TRUE(test::Near(At(frame, {3, 2, 0}), {0, 255, 0, 255}));
}

// Size and offset both shrink with distance from the camera: 10 units away gives 20 pixels per
// unit, 20 units away gives 10.
TEST_F(SpriteRendererTest, FartherSpritesAreSmallerAndMoveLess) {
    camera->transform().SetPosition({0, 0, -10});
    // The same sprite 4 units right, at depth 0 and at depth 10 (twice as far from the camera).
    SpriteAt({4, 0, 10}, test::SolidSprite({255, 0, 0, 255}));
    SpriteAt({-4, 0, 0}, test::SolidSprite({0, 255, 0, 255}));
    const Image& frame = Frame();
    // Measures one colour at a time, since both sprites are in the same frame. The box starts
    // inside out, so the first matching pixel sets all four sides; x1 and y1 are one past the last
    // match, which makes x1 - x0 the width. With no match the width stays negative and the checks
    // below fail.
    auto inkOf = [&](Pixel colour) {
        PixelBox box{kWidth, kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (test::Near(frame.AtScreen(x, y), colour, 40)) {
                    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                           std::max(box.y1, y + 1)};
                }
        return box;
    };
    const PixelBox nearBox = inkOf({0, 255, 0, 255});
    const PixelBox farBox = inkOf({255, 0, 0, 255});
    EXPECT_NEAR(nearBox.x1 - nearBox.x0, 20, 1);
    EXPECT_NEAR(farBox.x1 - farBox.x0, 10, 1);
    // 4 units from the centre: 80 pixels near, 40 far.
    EXPECT_NEAR((nearBox.x0 + nearBox.x1) / 2.0, 160 - 80, 1);
    EXPECT_NEAR((farBox.x0 + farBox.x1) / 2.0, 160 + 40, 1);
}

TEST_F(SpriteRendererTest, AlphaAndColourBlendOverWhatIsBehind) {
    camera->backgroundColor = Color(0, 0, 1, 1);
    auto& half = SpriteAt({-2, 0, 0}, test::SolidSprite({255, 255, 255, 255}));
    // Half red over full blue: red is 255 * 0.5 and blue is 255 * (1 - 0.5), both about 128.
    half.color = Color(1, 0, 0, 0.5f);
    auto& tinted = SpriteAt({2, 0, 0}, test::SolidSprite({255, 255, 255, 255}));
    // This one is coloured through its material and not the renderer's color; either must tint the
    // white picture.
    tinted.material().SetColor("_Color", Color(0, 1, 0, 1));
    const Image& frame = Frame();
    const Pixel left = At(frame, {-2, 0, 0});
    EXPECT_NEAR(left.r, 128, 4);
    EXPECT_NEAR(left.b, 128, 4);
    EXPECT_TRUE(test::Near(At(frame, {2, 0, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(test::Near(At(frame, {0, 3, 0}), {0, 0, 255, 255}));
}

TEST_F(SpriteRendererTest, NegativeScaleAndFlipMirrorThePicture) {
    struct Case {
        float scaleX;
        bool flipX;
        bool redOnLeft;
    };
    // A negative scale and a flip each mirror the picture once, so together they cancel out and
    // red is on the left again.
    for (const Case c : {Case{1, false, true}, Case{-1, false, false}, Case{1, true, false},
                         Case{-1, true, true}}) {
        auto& r = SpriteAt({0, 0, 0}, test::HalvesSprite());
        r.transform().SetLocalScale({c.scaleX, 1, 1});
        r.flipX = c.flipX;
        const Image& frame = Frame();
        const Pixel left = At(frame, {-0.25f, 0, 0});
        EXPECT_EQ(left.r > 200, c.redOnLeft) << c.scaleX << " " << c.flipX;
        EXPECT_EQ(At(frame, {0.25f, 0, 0}).b > 200, c.redOnLeft);
        // Each round spawns a new sprite at the same place, so the old one must stop drawing
        // before the next is sampled.
        r.SetEnabled(false);
    }
}

TEST_F(SpriteRendererTest, RotationTurnsTheSpriteAboutItsPivot) {
    struct Case {
        float degrees;
        Vector3 red, blue;  // where each half lands
    };
    // Unturned, the red half is centred on (-0.25, 0). A turn of 90 degrees is counterclockwise
    // and takes that point to (0, -0.25). At 45 degrees the samples lie on the diagonal, well
    // inside each half.
    const Case cases[] = {{90, {0, -0.25f, 0}, {0, 0.25f, 0}},
                          {180, {0.25f, 0, 0}, {-0.25f, 0, 0}},
                          {270, {0, 0.25f, 0}, {0, -0.25f, 0}},
                          {45, {-0.2f, -0.2f, 0}, {0.2f, 0.2f, 0}}};
    auto& r = SpriteAt({0, 0, 0}, test::HalvesSprite());
    for (const Case& c : cases) {
        r.transform().SetRotationZ(c.degrees);
        const Image& frame = Frame();
        EXPECT_GT(At(frame, c.red).r, 200) << c.degrees;
        EXPECT_GT(At(frame, c.blue).b, 200) << c.degrees;
    }
}

TEST_F(SpriteRendererTest, StepDrawsTheFilledPartOnly) {
    auto& bar = SpriteAt({0, 0, 0}, test::SolidSprite({255, 255, 255, 255}));
    bar.transform().SetLocalScale({4, 1, 1});  // four units wide: x from -2 to 2
    bar.material().SetFloat("_Step", 0.25f);   // the left quarter: x from -2 to -1
    const Image& frame = Frame();
    EXPECT_GT(At(frame, {-1.5f, 0, 0}).r, 200);
    EXPECT_LT(At(frame, {-0.5f, 0, 0}).r, 30);
    EXPECT_LT(At(frame, {1.5f, 0, 0}).r, 30);
    // A step of 0 must leave no pixel at all, not even a thin line at the left edge.
    bar.material().SetFloat("_Step", 0);
    EXPECT_EQ(test::InkBounds(Frame(), kBackground).x1, 0);  // nothing
}

TEST_F(SpriteRendererTest, TextureOffsetScrollsThePictureAndWraps) {
    auto& r = SpriteAt({0, 0, 0}, test::HalvesSprite());
    r.transform().SetLocalScale({4, 4, 1});
    // The sprite spans x from -2 to 2, so x = -1 is a quarter along the picture; the offset makes
    // that 0.75, in the blue half. At x = 1 it comes to 1.25, which wraps to 0.25, red.
    r.material().SetMainTextureOffset({0.5f, 0});  // half a picture along: blue first
    const Image& frame = Frame();
    EXPECT_GT(At(frame, {-1, 0, 0}).b, 200);
    EXPECT_GT(At(frame, {1, 0, 0}).r, 200);
    // At x = -1.5 the picture is read at 0.125 + 1.25 = 1.375, which wraps to 0.375, red; at x =
    // -0.5 it is 1.625, so 0.625, blue.
    r.material().SetMainTextureOffset({1.25f, 0});  // a whole turn and a quarter
    const Image& again = Frame();
    EXPECT_GT(At(again, {-1.5f, 0, 0}).r, 200);
    EXPECT_GT(At(again, {-0.5f, 0, 0}).b, 200);
    EXPECT_GT(At(again, {0.5f, 0, 0}).b, 200);
    EXPECT_GT(At(again, {1.5f, 0, 0}).r, 200);
}

// A long ground strip repeats its picture dozens of times: every repeat is drawn, the last
// one too.
TEST_F(SpriteRendererTest, EveryRepeatOfALongTiledSpriteIsDrawn) {
    auto& r = SpriteAt({0, 0, 0}, test::HalvesSprite());
    r.transform().SetLocalScale({16, 1, 1});            // x from -8 to 8
    r.material().SetTextureScale("_MainTex", {40, 1});  // 40 repeats of 0.4 units each
    const Image& frame = Frame();
    // The last repeat runs from 7.6 to 8: red on its left half, blue on its right.
    EXPECT_GT(At(frame, {7.7f, 0, 0}).r, 200);
    EXPECT_GT(At(frame, {7.9f, 0, 0}).b, 200);
    EXPECT_GT(At(frame, {-7.9f, 0, 0}).r, 200);
}

// The quad is kept between frames: it must follow the parent, a new sprite and a new pivot.
TEST_F(SpriteRendererTest, KeptQuadFollowsTheParentAndTheSprite) {
    GameObject* parent = Spawn("Parent", {0, 0, 0});
    SpriteRenderer& r = SpriteAt({1, 0, 0}, test::SolidSprite({0, 255, 0, 255}, 64));
    r.transform().SetParent(&parent->transform(), true);
    // Asks for the bounds directly after each change, so a stale quad cannot be hidden by a frame
    // drawn in between. A failed ASSERT leaves only this lambda, and the later steps still run.
    auto expectBounds = [&](float xMin, float yMin, float xMax, float yMax, const char* what) {
        RenderBounds b;
        ASSERT_TRUE(r.GetBounds(b)) << what;
        EXPECT_NEAR(b.rect.xMin, xMin, 1e-4) << what;
        EXPECT_NEAR(b.rect.yMin, yMin, 1e-4) << what;
        EXPECT_NEAR(b.rect.xMax, xMax, 1e-4) << what;
        EXPECT_NEAR(b.rect.yMax, yMax, 1e-4) << what;
    };
    expectBounds(0.5f, -0.5f, 1.5f, 0.5f, "at first");
    parent->transform().SetPosition({0, 3, 0});
    expectBounds(0.5f, 2.5f, 1.5f, 3.5f, "parent moved");
    // The child sits 1 unit along the parent's x axis, which now points up, so its centre goes
    // from (1, 3) to (0, 4).
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    expectBounds(-0.5f, 3.5f, 0.5f, 4.5f, "parent turned");
    r.sprite = test::SolidSprite({0, 255, 0, 255}, 128);
    expectBounds(-1, 3, 1, 5, "a sprite twice the size");
    // The pivot is set on a copy, so the renderer is handed a different sprite object with the
    // same picture and size.
    auto pivoted = std::make_shared<Sprite>(*r.sprite);
    pivoted->pivot = {0, 0};
    r.sprite = pivoted;
    // With the pivot at the lower left corner the quad reaches 2 units along its own x and y.
    // Turned by 90 degrees, x runs up and y runs left from (0, 4).
    expectBounds(-2, 4, 0, 6, "pivot at the corner");
}

TEST_F(SpriteRendererTest, SortingLayerAndOrderBeatDepth) {
    auto& back = SpriteAt({0, 0, 0}, test::SolidSprite({255, 0, 0, 255}));
    // Despite its name this sprite starts out behind, 5 units deeper; the larger scale keeps it
    // covering the sampled point.
    auto& front = SpriteAt({0, 0, 5}, test::SolidSprite({0, 255, 0, 255}));
    front.transform().SetLocalScale({4, 4, 1});
    EXPECT_GT(At(Frame(), {0, 0, 0}).r, 200);  // same order: the nearer one on top
    front.sortingOrder = 1;
    EXPECT_GT(At(Frame(), {0, 0, 0}).g, 200);
    // The layer outranks the order: back still has the lower sortingOrder, yet comes out on top.
    back.sortingLayerName = "Foreground";
    EXPECT_GT(At(Frame(), {0, 0, 0}).r, 200);
}

TEST_F(SpriteRendererTest, CullingMaskHidesLayers) {
    auto& r = SpriteAt({0, 0, 0}, test::SolidSprite({255, 255, 255, 255}));
    r.gameObject().SetLayer(8);
    camera->cullingMask = ~(1u << 8);
    EXPECT_LT(At(Frame(), {0, 0, 0}).r, 30);
    camera->cullingMask = 1u << 8;
    EXPECT_GT(At(Frame(), {0, 0, 0}).r, 200);
}

TEST_F(SpriteRendererTest, MissingSpriteDrawsTheLoudPlaceholder) {
    SpriteAt({0, 0, 0}, SpriteLibrary::Shared().Load("Nowhere/Nothing"));
    // The placeholder mixes magenta with black, so only a share of the 400 pixels around the
    // centre has to be magenta.
    const Image& frame = Frame();
    int magenta = 0;
    for (int y = 80; y < 100; ++y)
        for (int x = 150; x < 170; ++x)
            magenta += test::Near(frame.AtScreen(x, y), {255, 0, 255, 255}, 20);
    EXPECT_GT(magenta, 100);
}

TEST_F(SpriteRendererTest, TintEffectMultipliesThePicture) {
    SpriteAt({0, 0, 0}, test::SolidSprite({200, 200, 200, 255}));
    auto& tint = camera->gameObject().AddComponent<ColorTintEffect>();
    tint.Tint = Color(0.5f, 1, 0.25f, 1);
    const Pixel p = At(Frame(), {0, 0, 0});
    EXPECT_NEAR(p.r, 100, 4);
    EXPECT_NEAR(p.g, 200, 4);
    EXPECT_NEAR(p.b, 50, 4);
    // The effect hands its Tint to the shader through the material, so the two must agree once a
    // frame is drawn.
    EXPECT_EQ(tint.material.GetColor("_Color"), tint.Tint);
    tint.SetEnabled(false);
    EXPECT_NEAR(At(Frame(), {0, 0, 0}).r, 200, 3);
}

TEST_F(SpriteRendererTest, VignetteDarkensCornersAndBlurSoftensEdges) {
    camera->backgroundColor = Color(1, 1, 1, 1);
    auto& v = camera->gameObject().AddComponent<VignetteEffect>();
    v.intensity = 0.5f;
    // Blur and darkening are tested one at a time, each with the other at zero.
    v.blur = 0;
    const Image& frame = Frame();
    EXPECT_GT(frame.AtScreen(160, 90).r, 240);
    EXPECT_LT(frame.AtScreen(2, 2).r, 60);
    EXPECT_LT(frame.AtScreen(160, 2).r, frame.AtScreen(160, 60).r);

    // A sharp black square on white: blur leaves grey just outside its edge.
    v.intensity = 0;
    v.blur = 1;
    SpriteAt({0, 0, 0}, test::SolidSprite({0, 0, 0, 255})).transform().SetLocalScale({3, 3, 1});
    const Image& blurred = Frame();
    // The square is 60 pixels wide, so its right edge is at 190 and this pixel at 193. Without
    // blur it would be plain white.
    const Pixel justOutside = blurred.AtScreen(160 + 33, 90);  // 3 px beyond the edge
    EXPECT_LT(justOutside.r, 235);
    EXPECT_GT(justOutside.r, 40);
}

TEST_F(SpriteRendererTest, ScreenshotWritesTheLastFrame) {
    SpriteAt({0, 0, 0}, test::SolidSprite({10, 220, 30, 255}));
    // Drawn only so that there is a last frame to save.
    Frame();
    ::test::TempDir dir;
    const std::string file = (dir.path() / "shot.png").string();
    ASSERT_TRUE(render->SaveScreenshot(file));
    const Image saved = Image::LoadPng(file);
    // The size is asserted first, so a picture that failed to load ends the test before a pixel is
    // read from it.
    ASSERT_EQ(saved.width(), kWidth);
    ASSERT_EQ(saved.height(), kHeight);
    EXPECT_TRUE(test::Near(saved.AtScreen(160, 90), {10, 220, 30, 255}));
}

}  // namespace
}  // namespace engine
