/*
 * Draws widgets off screen, reads the frame back and checks the colours in it. Most tests build
 * child objects, set their fields and ask for the pixel at a UI point; each such request draws a
 * new frame, so a field changed between two checks shows in the second. UI points have their
 * origin in the middle of the screen with y upwards. The label tests scan whole frames instead,
 * and the last two write pictures to a temporary folder and point the shared sprite library at it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "tests/engine/ui/UITestFixture.h"
#include "tests/support/TempDir.h"

namespace engine::testing {
namespace {

// Pictures of the interface drawn by the software renderer, read back pixel by pixel.
class UIDrawTest : public UITest {
protected:
    // googletest runs the constructor before SetUp, so the backend is already chosen by then.
    UIDrawTest() { backend = RenderBackend::Offscreen; }

    // One colour throughout, so the picture can be stretched to any size without changing what a
    // test reads.
    static std::shared_ptr<Texture> Solid(Pixel p) {
        return std::make_shared<Texture>(Image(8, 8, p), "solid");
    }
    // The position is the centre, relative to the parent: a width of 200 at x 0 covers -100 to
    // 100. The reference lets a test change the widget between two frames.
    UITexture& Quad(const std::string& name, float x, float y, float w, float h, Pixel p,
                    int depth = 0, GameObject* parent = nullptr) {
        UITexture& t = Child(name, x, y, parent)->AddComponent<UITexture>();
        t.SetMainTexture(Solid(p));
        t.width = w;
        t.height = h;
        t.depth = depth;
        return t;
    }
    // The pixel at UI point (x, y) of a freshly drawn frame.
    Pixel At(float x, float y) {
        render->DrawFrame();
        Image frame;
        // Not an ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(render->device().ReadPixels(frame));
        // Moves the origin from the centre to the corner of the frame: UI point (-50, 0) is read
        // at (590, 360).
        return frame.AtScreen(static_cast<int>(x + 640), static_cast<int>(y + 360));
    }
    // Allows a small difference in each colour channel for rounding in the renderer; alpha is not
    // compared.
    static bool Near(Pixel a, Pixel b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    static constexpr Pixel kRed{255, 0, 0, 255};
    static constexpr Pixel kBlue{0, 0, 255, 255};
    static constexpr Pixel kBlack{0, 0, 0, 255};
};

TEST_F(UIDrawTest, AWidgetCoversItsRectangleAndTheDeeperOneIsOnTop) {
    UITexture& red = Quad("Red", 0, 0, 200, 100, kRed, 1);
    // Red covers x from -100 to 100 and Blue from 0 to 200, so they overlap between 0 and 100. The
    // points below fall in Red alone, in the overlap, in Blue alone, left of both and above both.
    Quad("Blue", 100, 0, 200, 100, kBlue, 2);
    EXPECT_TRUE(Near(At(-50, 0), kRed));
    EXPECT_TRUE(Near(At(50, 0), kBlue));  // overlap: depth 2 wins
    EXPECT_TRUE(Near(At(150, 0), kBlue));
    EXPECT_TRUE(Near(At(-150, 0), kBlack));
    EXPECT_TRUE(Near(At(0, 70), kBlack));
    // Now above Blue's 2; the next frame picks up the new order without any further call.
    red.depth = 3;
    EXPECT_TRUE(Near(At(50, 0), kRed));
}

TEST_F(UIDrawTest, TheDrawRegionAndAClippingPanelCutThePicture) {
    UITexture& bar = Quad("Bar", 0, 0, 200, 40, kRed);
    // The bar starts at -100 and a quarter of its 200 is 50, so the picture ends at -50: -80 is
    // lit and -40 is not.
    bar.drawRegion = {0, 0, 0.25f, 1};  // a quarter-full bar from the left
    EXPECT_TRUE(Near(At(-80, 0), kRed));
    EXPECT_TRUE(Near(At(-40, 0), kBlack));

    GameObject* window = Child("Window", 0, -200);
    UIPanel& panel = window->AddComponent<UIPanel>();
    panel.clipping = true;
    // Position and size in the panel's own space, so x from -50 to 50. The content reaches from
    // -150 to 150, and it is the clipping that blackens x 60.
    panel.clipRegion = {-50, -50, 100, 100};
    Quad("Content", 0, 0, 300, 40, kBlue, 0, window);
    EXPECT_TRUE(Near(At(40, -200), kBlue));
    EXPECT_TRUE(Near(At(60, -200), kBlack));
    // The visible span becomes 50 to 150, which swaps the results for 40 and 60.
    panel.clipOffset = {100, 0};  // the window looks further right
    EXPECT_TRUE(Near(At(40, -200), kBlack));
    EXPECT_TRUE(Near(At(60, -200), kBlue));
}

TEST_F(UIDrawTest, PanelAlphaFadesWhatIsBelowIt) {
    GameObject* group = Child("Group");
    group->AddComponent<UIPanel>().alpha = 0.5f;
    Quad("Faded", 0, 0, 100, 100, kRed, 0, group);
    const Pixel p = At(0, 0);
    // Half of 255 over black is about 128. The alpha is set on the panel and not on the quad, so
    // the quad has to take it from above.
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_EQ(p.g, 0);
    group->GetComponent<UIPanel>()->alpha = 0;
    EXPECT_TRUE(Near(At(0, 0), kBlack));
}

TEST_F(UIDrawTest, ALabelDrawsItsTextInsideItsBox) {
    UILabel& label = Child("Label", 0, 0)->AddComponent<UILabel>();
    label.text = "Задание выполнено";
    label.fontSize = 40;
    label.width = 600;
    label.height = 60;
    render->DrawFrame();
    Image frame;
    ASSERT_TRUE(render->device().ReadPixels(frame));
    int lit = 0, outside = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.At(x, y).r < 128) continue;
            // Rows count from the top here, so y is flipped before the centre is subtracted: in a
            // frame 720 high, row 359 is UI y 0.
            const int ux = x - 640, uy = (frame.height() - 1 - y) - 360;
            // Half of the label's 600 by 60 box on either side of the centre.
            if (std::abs(ux) <= 300 && std::abs(uy) <= 30)
                ++lit;
            else
                ++outside;
        }
    // Enough to show that text was drawn, without tying the test to the exact shapes of a font.
    EXPECT_GT(lit, 200);
    EXPECT_EQ(outside, 0);
    const Vector2 size = label.printedSize();
    EXPECT_GT(size.x, 200);
    EXPECT_LT(size.x, 600);

    // Wrapped to a narrow box, the same text takes two lines.
    label.wrap = true;
    label.width = 250;
    // The break is in the processed text; the label's own text has none.
    EXPECT_NE(label.processedText().find('\n'), std::string::npos);
    // Two lines are about twice as high as one; 1.5 leaves room for the line spacing.
    EXPECT_GT(label.printedSize().y, size.y * 1.5f);
}

TEST_F(UIDrawTest, ALabelFromAtlasGlyphsLooksAsItsWholePictureOnWholePixels) {
    UILabel& label = Child("Label", 0, 0)->AddComponent<UILabel>();
    label.text = "Exit 42\nCampaign";
    label.fontSize = 26;
    label.width = 300;
    label.height = 80;
    label.pivot = {0, 0};  // the text's corner on a whole pixel at whole positions
    // The library is shared, so the drawing helper switches the atlas back on after each frame;
    // otherwise later drawing would go without it.
    FontLibrary& fonts = FontLibrary::Shared();
    auto draw = [&](bool glyphs, Vector2 at) {
        label.transform().SetLocalPosition({at.x, at.y, 0});
        fonts.useGlyphAtlas = glyphs;
        render->DrawFrame();
        Image frame;
        EXPECT_TRUE(render->device().ReadPixels(frame));
        fonts.useGlyphAtlas = true;
        return frame;
    };
    // The largest difference in any one colour channel over the whole frame, so a single wrong
    // pixel is enough to fail. Both frames must have the same size, as the second is read by the
    // bounds of the first.
    auto difference = [](const Image& a, const Image& b) {
        int most = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const Pixel p = a.At(x, y), q = b.At(x, y);
                most =
                    std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        }
        return most;
    };
    for (TextAlignment align : {TextAlignment::Left, TextAlignment::Right}) {
        label.alignment = align;
        // The reference for both comparisons below: with the whole picture, and with the glyphs
        // drawn at offsets under half a pixel, which must land on the same pixels.
        const Image glyphs = draw(true, {0, 0});
        int lit = 0;
        for (int y = 0; y < glyphs.height(); ++y)
            for (int x = 0; x < glyphs.width(); ++x) lit += glyphs.At(x, y).r > 128;
        // Two blank frames would agree perfectly, so first make sure there is text.
        EXPECT_GT(lit, 150);
        EXPECT_LE(difference(glyphs, draw(false, {0, 0})), 2) << static_cast<int>(align);
        // Between pixels the glyphs keep to the nearest whole one (the picture would be
        // filtered over two, and glyphs that nearly touch would show seams).
        for (Vector2 at : {Vector2{0.3f, 0.2f}, Vector2{-0.45f, 0.4f}, Vector2{0.49f, -0.3f}})
            EXPECT_LE(difference(glyphs, draw(true, at)), 3) << at.x << ", " << at.y;
    }
}

TEST_F(UIDrawTest, ASpriteOfTheAtlasTakesItsNativeSize) {
    const ::test::TempDir dir("skivra-ui-atlas");
    std::filesystem::create_directories(dir / "ui");
    // A sprite is named by its file in the "ui" folder, without the folder or the ending.
    ASSERT_TRUE(Image(48, 24, kBlue).SavePng((dir / "ui" / "Badge.png").string()));
    SpriteLibrary::Shared().SetRoot(dir);  // the test main points it back

    UISprite& s = Child("Badge")->AddComponent<UISprite>();
    s.spriteName = "Badge";
    EXPECT_TRUE(s.HasSprite());
    s.MakePixelPerfect();
    EXPECT_FLOAT_EQ(s.width, 48);
    EXPECT_FLOAT_EQ(s.height, 24);
    // The 48 wide sprite reaches 24 to each side, so 20 is inside and 30 is outside.
    EXPECT_TRUE(Near(At(20, 0), kBlue));
    EXPECT_TRUE(Near(At(30, 0), kBlack));
    s.spriteName = "NoSuchSprite";
    EXPECT_FALSE(s.HasSprite());
}

TEST_F(UIDrawTest, PicturesAreDecodedWhenTheirWidgetsWakeNotWhenDrawn) {
    const ::test::TempDir dir("skivra-ui-prefetch");
    std::filesystem::create_directories(dir / "ui");
    std::filesystem::create_directories(dir / "Backgrounds");
    ASSERT_TRUE(Image(32, 16, kBlue).SavePng((dir / "ui" / "Badge.png").string()));
    ASSERT_TRUE(Image(32, 16, kBlue).SavePng((dir / "Backgrounds" / "Sky.png").string()));
    SpriteLibrary& library = SpriteLibrary::Shared();
    library.SetRoot(dir);  // the test main points it back

    // Woken with their names set, as a scene builds them.
    GameObject* badge = Child("Badge");
    GameObject* sky = Child("Sky", 0, 100);
    // A component added to an active object could wake before it has its name, so the objects are
    // switched off until the names are set.
    badge->SetActive(false);
    sky->SetActive(false);
    UISprite& s = badge->AddComponent<UISprite>();
    s.spriteName = "Badge";
    UITexture& t = sky->AddComponent<UITexture>();
    // Unlike a sprite name, this path starts at the root and includes its folder.
    t.texturePath = "Backgrounds/Sky";
    badge->SetActive(true);
    // Decoding goes on after this call returns, so the loop below waits for it; otherwise the red
    // pictures could be on disk before the blue ones were read.
    sky->SetActive(true);
    while (library.prefetching()) std::this_thread::yield();
    // Repainted on disk after waking: the first draw shows what was decoded then.
    ASSERT_TRUE(Image(32, 16, kRed).SavePng((dir / "ui" / "Badge.png").string()));
    ASSERT_TRUE(Image(32, 16, kRed).SavePng((dir / "Backgrounds" / "Sky.png").string()));
    s.MakePixelPerfect();
    t.MakePixelPerfect();
    // Red here would mean that the file was read when drawing.
    EXPECT_TRUE(Near(At(0, 0), kBlue));
    EXPECT_TRUE(Near(At(0, 100), kBlue));
}

}  // namespace
}  // namespace engine::testing
