/*
 * Checks the natural sort order of names and the asset cache, using small text files in a
 * temporary folder. The fixture's cache has its root at "assets" and a reader that counts its
 * calls, which lets a test tell a remembered answer from a new read. Tests write files, ask for
 * them by key or by folder, and compare the returned pointers as well as the text. A file that
 * says "broken" plays the part of one the reader cannot use.
 */
#include "engine/core/AssetCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(AssetFolderTest, NaturalOrderCountsDigitRunsByValue) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // Letters compare without case ("Frame2" before "frame10") and digit runs by value, so "9z"
    // precedes "10a" before the letters matter. Runs of equal value fall back to length, with "1"
    // before "01". Equal names must give false, because std::sort needs a strict order.
    const Case cases[] = {
        {"2", "10", true},   {"10", "2", false},  {"2.png", "10.png", true},
        {"a9", "a10", true}, {"a10", "b1", true}, {"Frame2", "frame10", true},
        {"1", "1", false},   {"01", "1", false},  {"1", "01", true},
        {"x", "x1", true},   {"x1", "x", false},  {"B", "a", false},
        {"a", "B", true},    {"9z", "10a", true}, {"skin_2_3", "skin_2_12", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetFolder::NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
    }
    std::vector<std::string> names = {"10", "1", "0", "2", "11", "3"};
    std::sort(names.begin(), names.end(), AssetFolder::NaturalLess);
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "3", "10", "11"}));
}

// Text files as assets: what the sprite and sound libraries do with images and clips.
class AssetCacheTest : public ::testing::Test {
protected:
    // The reader captures the fixture, so a cache must not outlive its test, and all caches of one
    // test share the same count.
    AssetCache<const std::string> Cache() {
        return {dir / "assets", ".txt",
                [this](const std::filesystem::path& file, const std::string&) {
                    // Counted before the text is judged, so a broken file counts as a read too.
                    ++reads;
                    std::string text = test::ReadFile(file);
                    return text == "broken" ? nullptr
                                            : std::make_shared<const std::string>(std::move(text));
                }};
    }
    ::test::TempDir dir;
    int reads = 0;
};

TEST_F(AssetCacheTest, PathsNameOneKeyWhateverTheirSpelling) {
    const AssetCache<const std::string> cache = Cache();
    // Leading and trailing slashes, backslashes and the cache's own extension all drop out. The
    // last spelling combines a leading slash, backslashes and the extension.
    for (const char* path : {"Units/Tank", "/Units/Tank", "Units\\Tank", "Units/Tank.txt",
                             "Units/Tank/", "\\Units\\Tank.txt"})
        EXPECT_EQ(cache.Key(path), "Units/Tank") << path;
    EXPECT_EQ(cache.Key("Units/Tank.png"), "Units/Tank.png");  // another kind's extension stays
}

TEST_F(AssetCacheTest, EachFileIsReadOnceAndMissingOnesAreRemembered) {
    test::WriteFile(dir / "assets/Units/Tank.txt", "tank");
    AssetCache<const std::string> cache = Cache();
    const auto a = cache.Get("Units/Tank");
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, "tank");
    // Compares pointers, not text: the second Get has to hand out the same object.
    EXPECT_EQ(cache.Get("Units/Tank"), a);
    EXPECT_EQ(cache.Get("Units/Nothing"), nullptr);
    EXPECT_EQ(cache.Get("Units/Nothing"), nullptr);
    // The one read is the tank's. A missing file never gets as far as the reader.
    EXPECT_EQ(reads, 1);

    test::WriteFile(dir / "assets/Units/Broken.txt", "broken");
    EXPECT_EQ(cache.Get("Units/Broken"), nullptr);
    EXPECT_FALSE(cache.FirstReport("Units/Broken"));  // the reader reported it
    // True once for each key, so that a caller asking repeatedly for a missing asset can report it
    // a single time.
    EXPECT_TRUE(cache.FirstReport("Units/Nothing"));
    EXPECT_FALSE(cache.FirstReport("Units/Nothing"));

    cache.SetRoot(dir / "elsewhere");  // forgets everything
    // The tank's file still exists under the old root, so a null here shows that the remembered
    // asset was dropped.
    EXPECT_EQ(cache.Get("Units/Tank"), nullptr);
    EXPECT_TRUE(cache.FirstReport("Units/Nothing"));
}

TEST_F(AssetCacheTest, NothingOutsideTheRootIsRead) {
    test::WriteFile(dir / "outside.txt", "secret");
    test::WriteFile(dir / "assets/inside.txt", "fine");
    AssetCache<const std::string> cache = Cache();
    // Given without ".txt", as the cache adds the extension. The file does exist, so a null result
    // comes from the root check and not from a wrong name.
    const std::string absolute = (dir / "outside").string();
    for (const std::string& path : {std::string("../outside"), std::string("Units/../../outside"),
                                    absolute, std::string("..")}) {
        EXPECT_EQ(cache.Get(cache.Key(path)), nullptr) << path;
        EXPECT_TRUE(cache.GetAll(cache.Key(path)).empty()) << path;
    }
    // The paths are turned down before the reader is called, not after the file has been read.
    EXPECT_EQ(reads, 0);
    ASSERT_EQ(cache.GetAll("").size(), 1u);  // the root itself is a folder like any other
}

TEST_F(AssetCacheTest, AFoldersFilesComeInNaturalOrder) {
    for (const char* name : {"10", "2", "1", "Frame3"})
        test::WriteFile(dir / "assets/Skins" / (std::string(name) + ".txt"), name);
    test::WriteFile(dir / "assets/Skins/notes.md", "not an asset");
    test::WriteFile(dir / "assets/Skins/Deeper/0.txt", "nested");
    AssetCache<const std::string> cache = Cache();
    // "notes.md" drops out by its extension and "Deeper/0" because subfolders are not searched.
    EXPECT_EQ(cache.KeysIn("Skins"),
              (std::vector<std::string>{"Skins/1", "Skins/2", "Skins/10", "Skins/Frame3"}));
    const auto all = cache.GetAll("Skins");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], cache.Get("Skins/10"));  // the same asset as by its own path
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(cache.KeysIn("Nothing").empty());
}

}  // namespace
}  // namespace engine
