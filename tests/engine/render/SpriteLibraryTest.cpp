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
    EXPECT_EQ(a->texture->pixels().At(5, 5), (Pixel{10, 20, 30, 255}));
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
