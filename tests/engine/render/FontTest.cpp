/*
 * Turns texts into pictures with a font library and checks their pixels, sizes and caching. Render
 * gives a whole text as one texture, while Layout gives rectangles that point at glyphs on texture
 * pages; Compose joins those glyphs so that the two results can be compared pixel by pixel. Layout
 * returns null for sizes above its limit or when new glyphs no longer fit the budget, and Render
 * is then the way to get the text. Each test builds its own library, because the counts it checks
 * add up over the library's life.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestUtil.h"

namespace engine {
namespace {

// Counts pixels that are more than half opaque, so faint smoothed edges don't add to the ink.
int InkPixels(const Texture& texture) {
    int n = 0;
    const Image& p = texture.pixels();
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) n += p.At(x, y).a > 128 ? 1 : 0;
    }
    return n;
}

// Compares alpha alone, after the sizes, since the shape of a glyph is held in its alpha.
bool SamePicture(const Texture& a, const Texture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixels().At(x, y).a != b.pixels().At(x, y).a) return false;
        }
    }
    return true;
}

TEST(FontTest, LatinAndCyrillicGetRealGlyphs) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.ok());
    // U+E000 is not in DejaVu Sans: it comes out as the font's missing-glyph box.
    const auto missing = fonts.Render("\xEE\x80\x80", 32);
    ASSERT_TRUE(missing);
    // A letter the font lacks would also leave ink, as the missing-glyph box, so the test needs
    // the comparison with that box as well as the pixel count.
    for (const char* text : {"A", "\xD0\x96" /* Ж */, "\xD0\xAF" /* Я */, "\xD1\x89" /* щ */}) {
        const auto glyph = fonts.Render(text, 32);
        ASSERT_TRUE(glyph) << text;
        EXPECT_GT(InkPixels(*glyph), 20) << text;
        EXPECT_FALSE(SamePicture(*glyph, *missing)) << text;
    }
    EXPECT_FALSE(SamePicture(*fonts.Render("\xD0\x96", 32), *fonts.Render("\xD0\xAF", 32)));
}

TEST(FontTest, SizeStyleAndLinesShapeThePicture) {
    FontLibrary fonts;
    const auto small = fonts.Render("Skivra", 16);
    const auto big = fonts.Render("Skivra", 48);
    const auto bold = fonts.Render("Skivra", 48, FontStyle::Bold);
    const auto twoLines = fonts.Render("Skivra\nSkivra", 48);
    ASSERT_TRUE(small && big && bold && twoLines);
    // 48 / 16 = 3; the slack is for widths that come out in whole pixels.
    EXPECT_NEAR(static_cast<float>(big->width()) / small->width(), 3.0f, 0.4f);
    EXPECT_GT(InkPixels(*bold), InkPixels(*big));
    EXPECT_NEAR(twoLines->height(), 2 * big->height(), 6);
    // An empty text has no picture, so callers must be ready for null.
    EXPECT_EQ(fonts.Render("", 20), nullptr);
}

TEST(FontTest, TextsAreRasterisedOnceAndTheOldestAreForgotten) {
    FontLibrary fonts;
    // Room for two texts, so the third distinct one pushes out the one used longest ago.
    fonts.capacity = 2;
    const auto a = fonts.Render("one", 20);
    // The same pointer comes back, not an equal copy, and the count below stays at 1.
    EXPECT_EQ(fonts.Render("one", 20), a);
    EXPECT_EQ(fonts.rasterisedCount(), 1u);
    fonts.Render("two", 20);
    fonts.Render("one", 20);    // "one" is fresh again
    fonts.Render("three", 20);  // so "two" goes
    EXPECT_EQ(fonts.cachedTexts(), 2u);
    EXPECT_EQ(fonts.Render("one", 20), a);
    // Six calls so far but three distinct texts, so three rasterisations. Asking for "two" again
    // makes a fourth, because it was dropped.
    EXPECT_EQ(fonts.rasterisedCount(), 3u);
    fonts.Render("two", 20);
    EXPECT_EQ(fonts.rasterisedCount(), 4u);
}

TEST(FontTest, AbsurdSizesAreBounded) {
    FontLibrary fonts;
    const auto huge = fonts.Render("W", 100000);
    ASSERT_TRUE(huge);
    // A size of 100000 still yields a picture, but one under 400 pixels high, so the size is
    // limited before it is used.
    EXPECT_LT(huge->height(), 400);
}

// The layout's glyphs put together from their pages, alpha over alpha, as drawing does.
Image Compose(const TextLayout& layout) {
    Image out(layout.width, layout.height, {0, 0, 0, 0});
    for (const TextLayout::Glyph& g : layout.glyphs) {
        for (int y = 0; y < g.h; ++y) {
            for (int x = 0; x < g.w; ++x) {
                const int tx = g.x + x, ty = g.y + y;
                // A glyph's rectangle may reach past the layout's box; what lies outside is cut
                // off.
                if (tx < 0 || ty < 0 || tx >= out.width() || ty >= out.height()) continue;
                const int a = g.page->pixels().At(g.u + x, g.v + y).a;
                Pixel d = out.At(tx, ty);
                // Overlapping glyphs add up without passing 255, and + 127 rounds the division.
                // Two alphas of 128 give 128 + 128 - 64 = 192.
                d.a = static_cast<std::uint8_t>(a + d.a - (a * d.a + 127) / 255);
                out.Set(tx, ty, d);
            }
        }
    }
    return out;
}

TEST(FontTest, LaidOutTextsShowWhatTheirWholePictureShows) {
    struct Case {
        const char* text;
        int size;
        FontStyle style;
        TextAlignment align;
    };
    const Case cases[] = {
        {"Score 12500", 20, FontStyle::Normal, TextAlignment::Left},
        {"jump, fly; AVA.", 13, FontStyle::Normal, TextAlignment::Left},  // ink left of the pen
        {"\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD0\xB8 3", 24, FontStyle::Bold,
         TextAlignment::Left},  // Cyrillic
        {"LEVEL\nCOMPLETE!\nok", 33, FontStyle::Normal, TextAlignment::Center},
        {"Bombs 8\nRockets 12", 18, FontStyle::Bold, TextAlignment::Right},
        {"two  spaces\n\nand an empty line", 16, FontStyle::Normal, TextAlignment::Left},
    };
    for (const Case& c : cases) {
        // A new library for each case, so that no glyph or text is left over from the one before.
        FontLibrary fonts;
        const auto layout = fonts.Layout(c.text, c.size, c.style, c.align);
        const auto picture = fonts.Render(c.text, c.size, c.style, c.align);
        ASSERT_TRUE(layout && picture) << c.text;
        // The sizes must agree before the pixels are compared, because the loops below run over
        // the composed picture and read the other at the same places.
        ASSERT_EQ(layout->width, picture->width()) << c.text;
        ASSERT_EQ(layout->height, picture->height()) << c.text;
        const Image composed = Compose(*layout);
        // The largest alpha difference decides the match; the ink count makes sure that two blank
        // pictures don't pass.
        int most = 0, ink = 0;
        for (int y = 0; y < composed.height(); ++y) {
            for (int x = 0; x < composed.width(); ++x) {
                const int want = picture->pixels().At(x, y).a;
                most = std::max(most, std::abs(composed.At(x, y).a - want));
                ink += want > 128;
            }
        }
        EXPECT_LE(most, 2) << c.text;
        EXPECT_GT(ink, 30) << c.text;
    }
}

TEST(FontTest, GlyphsAreRasterisedOnceIntoOneSharedPage) {
    SpriteAtlas atlas;
    // The sprite opens the atlas's first page, so the test can check that the glyphs land on that
    // same page.
    const auto sprite = atlas.Add(Image(40, 40, {255, 0, 0, 255}));
    ASSERT_TRUE(sprite);
    FontLibrary fonts;
    fonts.ShareAtlas(atlas);
    const auto first = fonts.Layout("Score 100", 20);
    ASSERT_TRUE(first);
    const std::size_t glyphs = fonts.cachedGlyphs();
    EXPECT_EQ(glyphs, 8u);  // S c o r e, space, 1 0
    const auto second = fonts.Layout("Score 200", 20);
    ASSERT_TRUE(second);
    EXPECT_EQ(fonts.cachedGlyphs(), glyphs + 1);      // only the 2 is new
    EXPECT_EQ(fonts.Layout("Score 100", 20), first);  // the layout itself is kept
    for (const auto* layout : {first.get(), second.get()}) {
        // Five letters and three digits: the repeated 0 is placed twice here, though the glyph
        // cache counts it once. The cache also counts the space, which is not placed.
        EXPECT_EQ(layout->glyphs.size(), 8u);  // the space has no picture
        // Text and sprites then use one and the same texture object, not two equal ones.
        for (const TextLayout::Glyph& g : layout->glyphs) EXPECT_EQ(g.page, sprite->texture);
    }
    EXPECT_EQ(atlas.pageCount(), 1u);
    EXPECT_EQ(fonts.Layout("", 20), nullptr);
}

TEST(FontTest, LargeTextsAndTextsOverTheBudgetComeAsPictures) {
    FontLibrary fonts;
    // The limit is inclusive: one above it gives null, the limit itself a layout.
    EXPECT_EQ(fonts.Layout("Big", FontLibrary::kLargestGlyphSize + 1), nullptr);
    EXPECT_TRUE(fonts.Layout("Big", FontLibrary::kLargestGlyphSize));
    fonts.glyphBudget = 0;  // nothing more goes into the pages
    EXPECT_TRUE(fonts.Layout("Big", FontLibrary::kLargestGlyphSize));  // its glyphs are in
    // These letters at size 20 are not in the pages yet, and a budget of 0 lets none in.
    EXPECT_EQ(fonts.Layout("New", 20), nullptr);
    EXPECT_TRUE(fonts.Layout("  ", 20));  // no ink: nothing to pack
    EXPECT_TRUE(fonts.Render("New", 20));
    fonts.useGlyphAtlas = false;  // every text as a picture, even one laid out before
    EXPECT_EQ(fonts.Layout("Big", FontLibrary::kLargestGlyphSize), nullptr);
}

}  // namespace
}  // namespace engine
