#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

void WritePng(const std::filesystem::path& file, int w, int h, Pixel colour) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(Image(w, h, colour).SavePng(file.string()));
}

TEST(SpriteLibraryTest, LoadsBySizeAndPathWithOrWithoutExtension) {
    ::test::TempDir dir;
    WritePng(dir.path() / "Units/Tank/0.png", 128, 64, {10, 20, 30, 255});
    SpriteLibrary library(dir.path());
    const SpritePtr a = library.Load("Units/Tank/0");
    const SpritePtr b = library.Load("Units/Tank/0.png");
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->placeholder);
    EXPECT_EQ(a, b);  // read once, shared
    EXPECT_EQ(a->w, 128);
    EXPECT_EQ(a->h, 64);
    EXPECT_FLOAT_EQ(a->size().x, 2.0f);  // 64 pixels per unit
    EXPECT_FLOAT_EQ(a->size().y, 1.0f);
    EXPECT_EQ(a->texture->pixels().At(a->x + 5, a->y + 5), (Pixel{10, 20, 30, 255}));
}

TEST(SpriteLibraryTest, SmallSpritesShareAnAtlasPageWithTheirEdgesRepeatedAround) {
    ::test::TempDir dir;
    // A picture whose every edge pixel differs from its inside, so the border shows.
    Image marked(6, 4, {50, 60, 70, 255});
    for (int x = 0; x < 6; ++x) {
        marked.Set(x, 0, {255, 0, 0, 255});
        marked.Set(x, 3, {0, 255, 0, 128});
    }
    std::filesystem::create_directories(dir.path() / "Fx");
    ASSERT_TRUE(marked.SavePng((dir.path() / "Fx/Marked.png").string()));
    WritePng(dir.path() / "Fx/Other.png", 30, 20, {1, 2, 3, 255});
    WritePng(dir.path() / "Backgrounds/Sky.png", 1024, 8, {9, 9, 9, 255});
    SpriteLibrary library(dir.path());
    const SpritePtr a = library.Load("Fx/Marked");
    const SpritePtr b = library.Load("Fx/Other");
    const SpritePtr sky = library.Load("Backgrounds/Sky");
    ASSERT_TRUE(a && b && sky);
    EXPECT_EQ(a->texture, b->texture);  // one page, so they batch together
    EXPECT_EQ(a->texture->width(), SpriteAtlas::kPageSize);
    EXPECT_NE(sky->texture, a->texture);  // too large to share
    EXPECT_EQ(sky->texture->width(), 1024);
    EXPECT_EQ(sky->x, 0);
    // The regions do not overlap, borders included.
    const int border = SpriteAtlas::kBorder;
    const bool apart =
        a->x + a->w + border <= b->x - border || b->x + b->w + border <= a->x - border ||
        a->y + a->h + border <= b->y - border || b->y + b->h + border <= a->y - border;
    EXPECT_TRUE(apart);
    const Image& page = a->texture->pixels();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(page.At(a->x + x, a->y + y), marked.At(x, y));
    // Around it, its own edges again: the top row above, the bottom row below, corners too.
    EXPECT_EQ(page.At(a->x + 2, a->y - 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(page.At(a->x + 2, a->y - border), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(page.At(a->x + 2, a->y + 4), (Pixel{0, 255, 0, 128}));
    EXPECT_EQ(page.At(a->x - 1, a->y + 1), (Pixel{50, 60, 70, 255}));
    EXPECT_EQ(page.At(a->x + 6 + border - 1, a->y + 1), (Pixel{50, 60, 70, 255}));
    EXPECT_EQ(page.At(a->x - border, a->y - border), (Pixel{255, 0, 0, 255}));
}

TEST(SpriteLibraryTest, AFullPageStartsAnother) {
    SpriteAtlas atlas;
    const Image tile(SpriteAtlas::kLargest, SpriteAtlas::kLargest, {4, 5, 6, 255});
    // Three a row and three rows fit in a page, borders included: the tenth opens a new one.
    std::vector<SpriteAtlas::Place> places;
    for (int i = 0; i < 10; ++i) {
        auto place = atlas.Add(tile);
        ASSERT_TRUE(place);
        places.push_back(*place);
    }
    EXPECT_EQ(atlas.pageCount(), 2u);
    EXPECT_EQ(places[8].texture, places[0].texture);
    EXPECT_NE(places[9].texture, places[0].texture);
    EXPECT_EQ(places[9].x, SpriteAtlas::kBorder);
    EXPECT_FALSE(atlas.Add(Image(SpriteAtlas::kLargest + 1, 4)));
    EXPECT_FALSE(atlas.Add(Image()));
}

TEST(SpriteLibraryTest, FolderComesInNaturalOrderAndSkipsOtherFiles) {
    ::test::TempDir dir;
    const char* names[] = {"10", "2", "0", "1"};
    for (int i = 0; i < 4; ++i) {
        WritePng(dir.path() / "PlaneSprites/Plane4/Skins/2" / (std::string(names[i]) + ".png"),
                 8 + i, 8, {255, 255, 255, 255});
    }
    std::filesystem::create_directories(dir.path() / "PlaneSprites/Plane4/Skins/2/nested");
    WritePng(dir.path() / "PlaneSprites/Plane4/Skins/2/nested/5.png", 4, 4, {});
    { std::ofstream(dir.path() / "PlaneSprites/Plane4/Skins/2/notes.txt") << "x"; }
    SpriteLibrary library(dir.path());
    const auto sprites = library.LoadAll("PlaneSprites/Plane4/Skins/2/");
    ASSERT_EQ(sprites.size(), 4u);
    EXPECT_EQ(sprites[0]->name, "PlaneSprites/Plane4/Skins/2/0");
    EXPECT_EQ(sprites[1]->name, "PlaneSprites/Plane4/Skins/2/1");
    EXPECT_EQ(sprites[2]->name, "PlaneSprites/Plane4/Skins/2/2");
    EXPECT_EQ(sprites[3]->name, "PlaneSprites/Plane4/Skins/2/10");
    // A sprite of the folder is the same object as the one loaded by its own path.
    EXPECT_EQ(sprites[3], library.Load("PlaneSprites/Plane4/Skins/2/10"));
}

TEST(SpriteLibraryTest, MissingSpriteIsAPlaceholderLoggedOnce) {
    ::test::TempDir dir;
    SpriteLibrary library(dir.path());
    LogCapture log;
    const SpritePtr first = library.Load("Units/Nothing/0");
    const SpritePtr again = library.Load("Units/Nothing/0");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->placeholder);
    EXPECT_EQ(first, again);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Units/Nothing/0"));
    // The placeholder is loud: magenta next to black.
    const Image& pixels = first->texture->pixels();
    EXPECT_EQ(pixels.At(0, 0), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(pixels.At(8, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(library.Find("Units/Nothing/0"), nullptr);
}

TEST(SpriteLibraryTest, PathsCannotLeaveTheSpritesFolder) {
    ::test::TempDir dir;
    WritePng(dir.path() / "outside.png", 4, 4, {1, 2, 3, 255});
    SpriteLibrary library(dir.path() / "sprites");
    std::filesystem::create_directories(library.root());
    LogCapture log;
    EXPECT_TRUE(library.Load("../outside")->placeholder);
    EXPECT_TRUE(library.Load((dir.path() / "outside").string())->placeholder);
    EXPECT_TRUE(library.LoadAll("..").empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

TEST(SpriteLibraryTest, EmptyOrMissingFolderIsEmptyWithOneLine) {
    ::test::TempDir dir;
    SpriteLibrary library(dir.path());
    LogCapture log;
    EXPECT_TRUE(library.LoadAll("PlaneSprites/Plane9/Propeller").empty());
    EXPECT_TRUE(library.LoadAll("PlaneSprites/Plane9/Propeller").empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
