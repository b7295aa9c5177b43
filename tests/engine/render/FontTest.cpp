#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestUtil.h"

namespace engine {
namespace {

int InkPixels(const Texture& texture) {
    int n = 0;
    const Image& p = texture.pixels();
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) n += p.At(x, y).a > 128 ? 1 : 0;
    }
    return n;
}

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
    EXPECT_NEAR(static_cast<float>(big->width()) / small->width(), 3.0f, 0.4f);
    EXPECT_GT(InkPixels(*bold), InkPixels(*big));
    EXPECT_NEAR(twoLines->height(), 2 * big->height(), 6);
    EXPECT_EQ(fonts.Render("", 20), nullptr);
}

TEST(FontTest, TextsAreRasterisedOnceAndTheOldestAreForgotten) {
    FontLibrary fonts;
    fonts.capacity = 2;
    const auto a = fonts.Render("one", 20);
    EXPECT_EQ(fonts.Render("one", 20), a);
    EXPECT_EQ(fonts.rasterisedCount(), 1u);
    fonts.Render("two", 20);
    fonts.Render("one", 20);    // "one" is fresh again
    fonts.Render("three", 20);  // so "two" goes
    EXPECT_EQ(fonts.cachedTexts(), 2u);
    EXPECT_EQ(fonts.Render("one", 20), a);
    EXPECT_EQ(fonts.rasterisedCount(), 3u);
    fonts.Render("two", 20);
    EXPECT_EQ(fonts.rasterisedCount(), 4u);
}

TEST(FontTest, AbsurdSizesAreBounded) {
    FontLibrary fonts;
    const auto huge = fonts.Render("W", 100000);
    ASSERT_TRUE(huge);
    EXPECT_LT(huge->height(), 400);
}

}  // namespace
}  // namespace engine
