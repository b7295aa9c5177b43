/*
 * Checks a key-value store kept in a JSON file, and the data folder that holds the engine's own
 * one, using real files in a temporary directory. Setters change memory until Save writes the
 * file, so tests open a second store on the same path, or reload the global one, to see what
 * reached the disk. The folder override is static state: a test sets it before using Prefs or
 * DataDir, and the fixture clears it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/DataDir.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::DataDir;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using engine::PrefsStore;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    // The override outlives a single test, so it is cleared here. TearDown runs before the
    // fixture's members are destroyed, so the override is gone before dir is.
    void TearDown() override { DataDir::SetOverride({}); }
    ::test::TempDir dir{"skivra-prefs"};
};

}  // namespace

TEST_F(PrefsTest, UnsetKeysReadAsZeroOrEmpty) {
    PrefsStore prefs(dir / "prefs.json");
    EXPECT_EQ(prefs.GetInt("FirstTutorStarted"), 0);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0);
    EXPECT_EQ(prefs.GetString("Name"), "");
    EXPECT_EQ(prefs.GetInt("FirstTutorStarted", 5), 5);
    EXPECT_FALSE(prefs.HasKey("FirstTutorStarted"));
}

TEST_F(PrefsTest, ValuesSurviveSaveAndReload) {
    const fs::path file = dir / "prefs.json";
    {
        PrefsStore prefs(file);
        prefs.SetInt("FirstTutorStarted", 1);
        prefs.SetInt("TutorUpgradeStarted", -7);
        prefs.SetFloat("Volume", 0.65f);
        prefs.SetString("Name", "Пилот \"1\"");
        prefs.SetInt("Gone", 3);
        prefs.DeleteKey("Gone");
        // Only Save reaches the file.
        EXPECT_FALSE(fs::exists(file));
        ASSERT_TRUE(prefs.Save());
    }
    PrefsStore again(file);
    EXPECT_EQ(again.GetInt("FirstTutorStarted"), 1);
    EXPECT_EQ(again.GetInt("TutorUpgradeStarted"), -7);
    // Compared exactly: the number written to the file must read back as the very same float.
    EXPECT_EQ(again.GetFloat("Volume"), 0.65f);
    EXPECT_EQ(again.GetString("Name"), "Пилот \"1\"");
    EXPECT_FALSE(again.HasKey("Gone"));
}

TEST_F(PrefsTest, AKeyHoldsOneKindOfValue) {
    PrefsStore prefs(dir / "prefs.json");
    prefs.SetInt("k", 4);
    EXPECT_EQ(prefs.GetFloat("k"), 0);  // an int is not read as a float
    EXPECT_EQ(prefs.GetString("k", "none"), "none");
    prefs.SetFloat("k", 2.0f);
    EXPECT_EQ(prefs.GetInt("k"), 0);
    ASSERT_TRUE(prefs.Save());
    PrefsStore again(dir / "prefs.json");
    EXPECT_EQ(again.GetFloat("k"), 2.0f);  // a whole float stays a float in the file
    EXPECT_EQ(again.GetInt("k"), 0);
}

TEST_F(PrefsTest, ABadFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Two of these are well-formed JSON whose top level is not an object; the others are a syntax
    // error, a number beyond the range of a double, and arrays nested 100000 deep, which must not
    // exhaust the stack.
    const std::string bad[] = {"{ not json", "[1, 2]", "\"text\"", "{\"a\": 1e400}",
                               std::string(100000, '[') + std::string(100000, ']')};
    int n = 0;
    for (const std::string& content : bad) {
        const fs::path file = dir / "prefs.json";
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before the store opens the file.
        std::ofstream(file) << content;
        LogCapture log;
        PrefsStore prefs(file);
        EXPECT_EQ(log.Lines().size(), 1u) << n;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("prefs.json"));
        EXPECT_TRUE(log.Contains("kept as"));
        EXPECT_EQ(prefs.GetInt("anything"), 0);
        // What it held is under another name, so saving afterwards loses nothing.
        EXPECT_FALSE(fs::exists(file)) << n;
        // This leaves a good prefs.json behind, which the next round overwrites with its own bad
        // content.
        prefs.SetInt("a", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(PrefsStore(file).GetInt("a"), 1);
        ++n;
    }
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // rfind with position 0 matches at the very start or not at all, so this keeps just the
        // names with that prefix.
        if (entry.path().filename().string().rfind("prefs.json.unreadable-", 0) != 0) continue;
        std::ifstream in(entry.path());
        const std::string held((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(std::find(std::begin(bad), std::end(bad), held), std::end(bad));
        ++aside;
    }
    // One file for each bad content: the names set aside must differ, or a later round would
    // replace an earlier one and the count would fall short of five.
    EXPECT_EQ(aside, n);
    // Entries of other kinds are skipped, the rest load without complaint.
    std::ofstream(dir / "mixed.json")
        << R"({"a": 2, "b": [1], "c": null, "d": 9999999999, "e": "x"})";
    LogCapture log;
    PrefsStore mixed(dir / "mixed.json");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(mixed.GetInt("a"), 2);
    EXPECT_FALSE(mixed.HasKey("b"));
    // 9999999999 is above 2147483647, the largest 32-bit int, so the entry is skipped rather than
    // cut down to fit.
    EXPECT_FALSE(mixed.HasKey("d"));
    EXPECT_EQ(mixed.GetString("e"), "x");
}

TEST_F(PrefsTest, AFailedSaveIsLoggedAndReportsFalse) {
    // The parent folder is never created, so the store starts empty and Save has nowhere to write.
    PrefsStore prefs(dir / "missing-dir" / "prefs.json");
    prefs.SetInt("a", 1);
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Preferences not saved"));
}

TEST_F(PrefsTest, TheEnginePreferencesLiveInTheDataDirectory) {
    const fs::path data = dir / "data" / "skivra";
    DataDir::SetOverride(data);
    // The global store may still hold values from another folder; reloading after the override
    // makes it read from this one.
    Prefs::Reload();
    EXPECT_TRUE(fs::is_directory(data));  // created on first use
    Prefs::SetInt("FirstTutorGainMoney", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(fs::exists(data / "prefs.json"));
    Prefs::SetInt("FirstTutorGainMoney", 2);  // not saved
    // Reloading drops the unsaved 2 and brings back the 1 that Save wrote.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("FirstTutorGainMoney"), 1);
}

TEST(DataDir, DefaultLocationFollowsTheXdgRules) {
    EXPECT_EQ(DataDir::DefaultFor("/x/data", "/home/p"), fs::path("/x/data/skivra"));
    EXPECT_EQ(DataDir::DefaultFor(nullptr, "/home/p"), fs::path("/home/p/.local/share/skivra"));
    EXPECT_EQ(DataDir::DefaultFor("", "/home/p"), fs::path("/home/p/.local/share/skivra"));
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(DataDir::DefaultFor("rel/data", "/home/p"), fs::path("/home/p/.local/share/skivra"));
    // Without HOME the account's home directory is used.
    const fs::path noHome = DataDir::DefaultFor(nullptr, nullptr);
    // The home directory depends on the account that runs the test, so just the fixed end of the
    // path is checked.
    EXPECT_EQ(noHome.filename(), "skivra");
    EXPECT_EQ(noHome.parent_path().filename(), "share");
}

TEST_F(PrefsTest, TheDataDirectoryDropsTemporariesLeftByAKilledSaveOnFirstUse) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const fs::path stale = data / "jolvosave.sav.tmp-2147483646-4";
    std::ofstream(stale) << "half a save";
    std::ofstream(data / "jolvosave.sav") << "the save";
    DataDir::SetOverride(data);
    // Asking for the path is what counts as first use; by the time it returns, the temporary must
    // be gone and the real save still there.
    EXPECT_EQ(DataDir::Path(), data);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(data / "jolvosave.sav"));
}

// A script that clears the data folder between two runs of one process (a benchmark, a test)
// gets a fresh folder, not a run refused for a folder "that cannot be created".
TEST_F(PrefsTest, ADataFolderRemovedAfterItsFirstUseIsMadeAgain) {
    const fs::path data = dir / "data";
    DataDir::SetOverride(data);
    ASSERT_EQ(DataDir::WriteProblem(), "");
    fs::remove_all(data);
    EXPECT_EQ(DataDir::WriteProblem(), "");
    EXPECT_TRUE(fs::is_directory(data));

    // This time the folder vanishes before the same override is set again, so setting an unchanged
    // path must not count as proof that the folder exists.
    fs::remove_all(data);
    DataDir::SetOverride(data);  // the same folder again, as each run sets it
    EXPECT_EQ(DataDir::Path(), data);
    EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(PrefsTest, AFolderThatCannotBeMadeIsReportedWithItsReason) {
    std::ofstream(dir / "file") << "in the way";
    LogCapture log;
    DataDir::SetOverride(dir / "file");
    EXPECT_EQ(DataDir::WriteProblem(), "it is not a folder");
    // Here the parent is a regular file, so creating the folder fails in the system, whose error
    // text ends the message.
    DataDir::SetOverride(dir / "file" / "data");
    EXPECT_EQ(DataDir::WriteProblem(), "it cannot be created: Not a directory");
}
