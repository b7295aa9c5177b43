/*
 * Saves images as PNG and loads them back, checking that pixels and alpha survive, and that
 * failures show as false with an error logged, or as an empty image.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(ImageTest, PngRoundTripKeepsPixelsAndAlpha) {
    ::test::TempDir dir;
    Image image(3, 2, {0, 0, 0, 0});
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(2, 1, {10, 200, 30, 128});
    const std::string file = (dir.path() / "shot.png").string();
    ASSERT_TRUE(image.SavePng(file));
    const Image back = Image::LoadPng(file);
    ASSERT_EQ(back.width(), 3);
    ASSERT_EQ(back.height(), 2);
    EXPECT_EQ(back.At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(back.At(2, 1), (Pixel{10, 200, 30, 128}));
    // Screen addressing counts rows from the bottom.
    EXPECT_EQ(back.AtScreen(2, 0), (Pixel{10, 200, 30, 128}));
}

TEST(ImageTest, UnwritablePathFailsWithALogLine) {
    // Must exist before the saves, so that it catches both errors: one for the folder, one for the
    // image without pixels.
    LogCapture log;
    EXPECT_FALSE(Image(2, 2).SavePng("/nonexistent-folder/x/shot.png"));
    EXPECT_FALSE(Image().SavePng("/tmp/empty.png"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(ImageTest, MissingFileLoadsEmpty) {
    EXPECT_TRUE(Image::LoadPng("/nonexistent-folder/none.png").empty());
    const Image image(2, 2);
    // Reads outside the image give a default pixel, so callers may probe past the edges.
    EXPECT_EQ(image.At(-1, 0), Pixel{});
    EXPECT_EQ(image.At(0, 5), Pixel{});
}

}  // namespace
}  // namespace engine
