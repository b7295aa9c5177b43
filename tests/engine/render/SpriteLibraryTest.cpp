#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>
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

// Waits for the library's workers without a timer: they always finish.
void WaitForDecoding(const SpriteLibrary& library) {
    while (library.prefetching()) std::this_thread::yield();
}

bool SamePixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.pitch()) * a.height()) == 0;
}

TEST(SpriteLibraryTest, PrefetchedSpritesLandWhereLoadedOnesDo) {
    ::test::TempDir dir;
    // Pictures of many sizes, so their places depend on the order they are packed in; the
    // background is too large for a page; the folder one is named only through its folder.
    const std::vector<std::pair<std::string, int>> files = {
        {"Units/Tank/0", 120}, {"Units/Tank/1", 40}, {"Fx/Smoke", 300},        {"Fx/Spark", 9},
        {"Props/Fence", 250},  {"Trees/Oak", 500},   {"Backgrounds/Sky", 1024}};
    std::uint8_t shade = 10;
    for (const auto& [path, size] : files)
        WritePng(dir.path() / (path + ".png"), size, size / 2 + 3, {shade, 200, shade++, 255});
    std::vector<std::string> loadOrder;
    for (const auto& file : files) loadOrder.push_back(file.first);
    loadOrder.push_back("Units/Nothing");

    SpriteLibrary plain(dir.path());
    SpriteLibrary ahead(dir.path());
    // Asked for in the opposite order, with a path to nothing and one leaving the root.
    std::vector<std::string> asked(loadOrder.rbegin(), loadOrder.rend());
    asked.push_back("../Outside");
    ahead.Prefetch(asked);
    ahead.Prefetch(asked);  // asked twice: decoded once

    LogCapture log;
    std::map<std::shared_ptr<Texture>, std::shared_ptr<Texture>> pageOf;
    for (const std::string& path : loadOrder) {
        const SpritePtr a = plain.Load(path);
        const SpritePtr b = ahead.Load(path);
        ASSERT_TRUE(a && b) << path;
        EXPECT_EQ(a->placeholder, b->placeholder) << path;
        EXPECT_EQ(std::tie(a->x, a->y, a->w, a->h), std::tie(b->x, b->y, b->w, b->h)) << path;
        // The same page on either side, page for page.
        const auto page = pageOf.emplace(a->texture, b->texture).first;
        EXPECT_EQ(page->second, b->texture) << path;
        if (!a->placeholder) {
            EXPECT_NE(a->texture, b->texture);
        }
    }
    EXPECT_EQ(plain.atlas().pageCount(), ahead.atlas().pageCount());
    for (const auto& [a, b] : pageOf) EXPECT_TRUE(SamePixels(a->pixels(), b->pixels()));
    // The missing path is reported once by each library, as without prefetching.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(ahead.prefetching());
}

TEST(SpriteLibraryTest, ALoadTakesThePixelsDecodedAheadAndClearDropsThem) {
    ::test::TempDir dir;
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    WritePng(dir.path() / "A.png", 16, 16, red);
    WritePng(dir.path() / "B.png", 16, 16, red);
    WritePng(dir.path() / "C.png", 16, 16, red);
    SpriteLibrary library(dir.path());
    library.Prefetch({"A", "B"});
    WaitForDecoding(library);
    // Changed on disk after the decoding: a Load that read the file would see blue.
    for (const char* name : {"A.png", "B.png", "C.png"}) WritePng(dir.path() / name, 16, 16, blue);
    const SpritePtr a = library.Load("A");
    EXPECT_EQ(a->texture->pixels().At(a->x + 8, a->y + 8), red);
    const SpritePtr c = library.Load("C");  // not prefetched: read now
    EXPECT_EQ(c->texture->pixels().At(c->x + 8, c->y + 8), blue);
    // Cleared, the library forgets B's early pixels too.
    library.Clear();
    const SpritePtr b = library.Load("B");
    EXPECT_EQ(b->texture->pixels().At(b->x + 8, b->y + 8), blue);
    // And it prefetches again after a clear, even while a decode may still be running.
    WritePng(dir.path() / "D.png", 16, 16, red);
    library.Prefetch({"D", "A"});
    library.Clear();
    library.Prefetch({"D"});
    WaitForDecoding(library);
    WritePng(dir.path() / "D.png", 16, 16, blue);
    const SpritePtr d = library.Load("D");
    EXPECT_EQ(d->texture->pixels().At(d->x + 8, d->y + 8), red);
}

}  // namespace
}  // namespace engine
