/*
 * Exercises how the player's record is written to one enciphered progress file and read back,
 * inside a temporary data directory. A typical test puts a file in place, through Save or by
 * writing enciphered JSON directly, calls Reload, then checks the record in memory, the log lines
 * and the files left behind. The record is one shared object that Reload updates in place, so
 * references to it stay good. A LogCapture must exist before the Reload whose warnings it is to
 * hold. Save(true) can be followed at once by reading the file, while tests that look for the
 * outcome of a write started by AddMoney call SettleWrites first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <set>

#include "engine/core/DataDir.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "game/data/AES.h"
#include "game/data/RecordFile.h"
#include "game/data/SaveData.h"
#include "tests/support/TempDataDir.h"

using namespace Skivra;

using test::ReadFile;
using test::WriteFile;

namespace {

// The JSON text of a fresh record, member for member as the file stores it.
const char* FreshRecordText = R"({
  "IsHealthTooltipShown": false,
  "IsFuelTooltipShown": false,
  "IntroShown": false,
  "PassedLevels": [],
  "LastPlayedLevel": "Level 1",
  "BombsAmount": {
    "Bomb1": 30,
    "Bomb2": 0,
    "Bomb3": 0,
    "BombPremium": 2
  },
  "NewLevelReached": false,
  "GameEndToastShown": false,
  "Money": 150,
  "PlayerLevel": 1,
  "PlayerExpirience": 0.0,
  "Repairs": 5,
  "Fuel": 5,
  "SelectedPlane": "Plane1",
  "PlaneSkinIdx": 0,
  "SelectedBomb": "BombBase",
  "Planes": [
    {
      "Type": "Plane1",
      "Upgrades": {},
      "UpgradesAmount": 0
    }
  ]
})";

class SaveFileTest : public test::TempDataDir {
protected:
    void SetUp() override {
        // The base comes first, so that the Reload below looks for the file in this test's own
        // directory and, finding none there, starts from the initial values.
        test::TempDataDir::SetUp();
        SaveData::Reload();  // the record in memory, so a test's Reload reads the file once
    }
    // Hands out the one shared record by reference: a change made through it is what the next Save
    // writes.
    SaveData& record() { return SaveData::Instance(); }
    std::filesystem::path file() const { return SaveData::FilePath(); }

    // The deciphered JSON text of the progress file.
    std::string FileJson() const {
        const auto text = AES::Decipher(ReadFile(file()), RecordFile::Password());
        // A text that does not decipher becomes a visible marker, so a failed comparison prints it
        // instead of throwing.
        return text.value_or("<not deciphered>");
    }
    // Writes JSON the way the game does, enciphered.
    void WriteProgressJson(const std::string& json) const {
        // value() throws when enciphering gives no result, which ends the test here rather than
        // letting it go on with a wrong file.
        WriteFile(file(), AES::Encipher(std::string_view(json), RecordFile::Password()).value());
    }
};

}  // namespace

TEST_F(SaveFileTest, FileLivesInTheDataDirectory) {
    EXPECT_EQ(file(), dir() / "jolvosave.sav");
}

TEST_F(SaveFileTest, FreshRecordIsStoredExactly) {
    // The optional compares equal only if it holds a text, so a failed serialisation fails here
    // too.
    EXPECT_EQ(record().GetJSONSave(false), FreshRecordText);
    SaveData::Save(true);
    const std::string stored = ReadFile(file());
    // A brace would betray plain JSON, and a line break would mean wrapped Base64.
    EXPECT_EQ(stored.find_first_of("\r\n{"), std::string::npos) << "Base64, one line";
    // This enciphers the record a second time, so it holds only while the same text and password
    // give the same output on each call.
    EXPECT_EQ(stored, record().GetJSONSave(true));
    EXPECT_EQ(FileJson(), FreshRecordText);
}

// Gives members values that differ from the initial ones, so that one lost on the way to the file
// or back shows up as a difference in the JSON text.
TEST_F(SaveFileTest, RoundTripKeepsEveryMember) {
    SaveData& r = record();
    r.IsHealthTooltipShown = true;
    r.IntroShown = true;
    r.PassedLevels = {"Level 1", "Level 2"};
    r.LastPlayedLevel = "Level 3";
    r.BombsAmount.Set(BombType::Bomb3, 9);
    r.NewLevelReached = true;
    r.Money = 4321;
    r.PlayerLevel = 7;
    // 12.5 has an exact binary form, so the text in the file can be compared without allowing for
    // rounding.
    r.PlayerExpirience = 12.5f;
    r.Repairs = 2;
    r.Fuel = 0;
    r.Planes.emplace_back(PlaneType::Plane2);
    r.Planes.back().AddUpgradeValue(PlaneProperty::Armor);
    // Each call raises the upgrade by one, so two calls for Speed give the 2 expected in the file
    // and after the Reload.
    r.Planes.back().AddUpgradeValue(PlaneProperty::Speed);
    r.Planes.back().AddUpgradeValue(PlaneProperty::Speed);
    // The selection has to name an owned plane, or Reload would fall back to Plane1; the plane was
    // added above for that reason.
    r.SelectedPlane = PlaneType::Plane2;
    r.PlaneSkinIdx = 2;
    r.SelectedBomb = BombType::Bomb3;
    SaveData::Save(true);

    const std::string json = FileJson();
    EXPECT_NE(json.find("\"PlayerExpirience\": 12.5,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"SelectedBomb\": \"Bomb3\""), std::string::npos);
    EXPECT_NE(json.find("\"Upgrades\": {\n        \"Armor\": 1,\n        \"Speed\": 2\n      }"),
              std::string::npos)
        << json;

    // Copies the record before the memory is spoiled. Without the two changes that follow, a
    // Reload that did nothing would pass as well.
    const SaveData saved = r;
    r.Money = 1;
    r.Planes.clear();
    SaveData::Reload();
    EXPECT_EQ(r.GetJSONSave(false), saved.GetJSONSave(false));
    EXPECT_EQ(r.Money, 4321);
    // Stops the test on null, because the next check goes through the pointer.
    ASSERT_NE(r.GetSelectedPlaneData(), nullptr);
    EXPECT_EQ(r.GetSelectedPlaneData()->GetUpgradeValue(PlaneProperty::Speed), 2);
}

TEST_F(SaveFileTest, ReloadKeepsListeners) {
    SaveData& r = record();
    // Starts at a value that no balance here takes, so a listener that was never called cannot
    // look like one that was.
    int heard = -1;
    auto listener = r.OnMoneyChangedSignal.Connect([&](int money) { heard = money; });
    r.Money = 900;
    SaveData::Save(true);
    // Makes memory and file differ, so the 900 checked below can only come from the file.
    r.Money = 0;
    SaveData::Reload();
    EXPECT_EQ(&SaveData::Instance(), &r) << "the record is updated in place";
    EXPECT_EQ(r.Money, 900);
    // Shows that the connection made before the Reload still works: 900 from the file plus 5
    // reaches the listener as 905.
    r.AddMoney(5);
    EXPECT_EQ(heard, 905);
}

TEST_F(SaveFileTest, TextOfWholeBlocksGetsNoPaddingBlock) {
    // Lengthen a level name until the JSON text is a multiple of 16 bytes.
    SaveData& r = record();
    while (r.GetJSONSave(false)->size() % 16 != 0) r.LastPlayedLevel += "x";
    // Each "x" adds one byte to the text, so the loop above ends after at most fifteen turns. The
    // length is taken once the name is final.
    const std::size_t length = r.GetJSONSave(false)->size();
    SaveData::Save(true);
    const auto cipherText = AES::FromBase64(ReadFile(file()));
    ASSERT_TRUE(cipherText);
    // Standard PKCS#7 padding would add a full 16-byte block to such a text. Equal sizes show that
    // none is added, so the reading side must not expect padding to strip.
    EXPECT_EQ(cipherText->size(), length);
    const std::string name = r.LastPlayedLevel;
    // Empties the name so that it has to come back from the file, with no byte cut off or added at
    // the end of the text.
    r.LastPlayedLevel.clear();
    SaveData::Reload();
    EXPECT_EQ(r.LastPlayedLevel, name);
}

TEST_F(SaveFileTest, PlainJsonIsKeptAsideAndAFreshRecordUsed) {
    const std::string plain = "{\n  \"Money\": 9999\n}";
    // Written without enciphering: valid JSON, but not in the form Reload accepts.
    WriteFile(file(), plain);
    engine::LogCapture log;
    SaveData::Reload();
    EXPECT_EQ(record().Money, 150);
    // The count is asserted before the first line is indexed.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains("cannot be read"));
    // The file is renamed, not copied, so its usual name is free for the next save.
    EXPECT_FALSE(std::filesystem::exists(file()));
    ASSERT_EQ(CountFiles("jolvosave.sav.unreadable-"), 1);

    // The next save writes a new file and leaves the player's old one alone.
    record().AddMoney(1);
    // The change above is written in the background, so the new file may not exist until the
    // writes have settled.
    test::SettleWrites();
    EXPECT_TRUE(std::filesystem::exists(file()));
    for (const auto& entry : std::filesystem::directory_iterator(dir())) {
        // The set-aside name ends in a part the test does not know, so the file is found by its
        // beginning; rfind with position 0 matches only there.
        if (entry.path().filename().string().rfind("jolvosave.sav.unreadable-", 0) == 0) {
            EXPECT_EQ(ReadFile(entry.path()), plain);
        }
    }
}

TEST_F(SaveFileTest, UnreadableFilesOfEveryKind) {
    const std::string good = *record().GetJSONSave(true);
    const auto enciphered = [](const std::string& json) {
        return *AES::Encipher(std::string_view(json), RecordFile::Password());
    };
    // Seven contents that fail at different stages: Base64, deciphering, parsing, or the shape of
    // the record. Padded Base64 comes in groups of four characters, so cutting seven leaves an
    // incomplete group. 1e400 is well-formed JSON, but the largest double is about 1.8e308.
    const std::string cases[] = {
        good.substr(0, good.size() - 7),   // cut short
        "",                                // empty
        enciphered("{\"Money\": 5"),       // bad JSON
        enciphered("[1, 2]"),              // JSON, but not a record
        enciphered("{\"Money\": 1e400}"),  // a number no double holds
        // Nested far deeper than any record: refused while it is read, before it is built.
        enciphered(std::string(100000, '[') + std::string(100000, ']')),
        enciphered("{\"PassedLevels\": " + std::string(100000, '[') + std::string(100000, ']') +
                   "}"),
    };
    // Serves both as the label of a failing case and, after the loop, as the number of files
    // expected to have been set aside.
    int n = 0;
    for (const std::string& content : cases) {
        WriteFile(file(), content);
        // A new capture for each turn keeps the count at one warning per file instead of adding
        // up.
        engine::LogCapture log;
        SaveData::Reload();
        EXPECT_EQ(record().Money, 150) << n;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << n;
        EXPECT_FALSE(std::filesystem::exists(file())) << n;
        ++n;
    }
    // The seven files are set aside in quick succession, so their names must differ even then, or
    // a later one would replace an earlier one.
    EXPECT_EQ(CountFiles("jolvosave.sav.unreadable-"), n) << "each kept under its own name";
}

// A file that cannot be deciphered is normally moved aside. When the cipher settings are at fault
// the file may be perfectly good, so it must stay where it is, and nothing may be saved over it
// during that run.
TEST_F(SaveFileTest, AnUnusableCipherConfigurationNeverMovesAGoodSave) {
    record().Money = 4321;
    SaveData::Save(true);
    const std::string stored = ReadFile(file());
    // Read before the first switch of folders, since both the restoring code and the end of each
    // turn need the original folder.
    const std::string shipped = engine::Resources::assetDir();
    std::vector<std::string> messages;
    engine::Platform::SetMessageSink([&](const std::string& text) { messages.push_back(text); });
    // Changing the folder is followed by ReloadSettings so that the cipher takes its settings from
    // the new place.
    const auto useAssets = [](const std::string& folder) {
        engine::Resources::SetAssetDir(folder);
        AES::ReloadSettings();
    };
    // Puts the shared settings back however the test ends, so later tests do not run with an
    // unusable cipher. It is declared after messages and therefore destroyed before it: the sink
    // holds a reference to that vector and has to be removed while the vector still exists.
    struct Restore {
        std::function<void()> undo;
        ~Restore() { undo(); }
    } restore{[&] {
        useAssets(shipped);
        engine::Platform::SetMessageSink(nullptr);
    }};

    // No configuration at all, then one whose salt is too short.
    const std::filesystem::path assets = dir() / "assets";
    // A null entry stands for no configuration file. In the second, SaltKey has 5 characters while
    // VIKey has 16.
    const char* configs[] = {nullptr, R"({"SaltKey": "short", "VIKey": "0123456789abcdef",
                                          "Password": "Abcdefg"})"};
    for (const char* config : configs) {
        // Skipped on the first turn, when the assets folder does not exist yet; the second turn
        // creates it.
        if (config) {
            std::filesystem::create_directories(assets / "config");
            WriteFile(assets / "config" / "cipher.json", config);
        }
        messages.clear();
        useAssets(assets.string());
        engine::LogCapture log;
        SaveData::Reload();
        EXPECT_EQ(record().Money, 150) << "the run plays on a fresh record";
        // These two changes would normally start a write. Here they must leave the stored file
        // byte for byte as it was.
        record().AddMoney(10);
        record().MarkLevelPassed("Level 1");
        SaveData::Reload();
        EXPECT_EQ(ReadFile(file()), stored) << "the file is neither moved nor written";
        // The prefix covers both the progress file and any set-aside copy of it, so a count of 1
        // means that only the original is there.
        EXPECT_EQ(CountFiles("jolvosave.sav"), 1);
        // Said once: one line (beside the configuration's own) and one message to the player.
        int said = 0;
        // Each comparison adds 0 or 1. Two Reloads happened under this capture, and the line may
        // still appear just once.
        for (const auto& line : log.Lines())
            said += line.Text.find("playing without saving") != std::string::npos;
        EXPECT_EQ(said, 1);
        EXPECT_EQ(messages.size(), 1u);

        // With the configuration back, the progress is all there.
        useAssets(shipped);
        // Also brings the record back to 4321 before the next turn, so its check for 150 again
        // proves a change.
        SaveData::Reload();
        EXPECT_EQ(record().Money, 4321);
    }
}

TEST_F(SaveFileTest, OnlyRegularFilesOfAFewMegabytesAreRead) {
    // Reloads with an odd file in place and checks that it is moved away. That also frees the
    // name, which the next case needs in order to create its own file there.
    const auto keptAside = [this](const char* what) {
        engine::LogCapture log;
        SaveData::Reload();
        EXPECT_EQ(record().Money, 150) << what;
        EXPECT_TRUE(log.Contains("cannot be read")) << what;
        // symlink_status looks at the name itself and does not follow a link, so a link left
        // behind would be noticed whatever it points to.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file()))) << what;
    };
    // A FIFO would block the start for ever if it were opened for reading as a file.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    keptAside("FIFO");
    // A link to a device that never ends.
    std::filesystem::create_symlink("/dev/zero", file());
    keptAside("link to /dev/zero");
    // 100 MB (sparse, so the test writes nothing).
    { std::ofstream big(file(), std::ios::binary); }
    // Grows the empty file just created to 104857600 bytes.
    std::filesystem::resize_file(file(), 100u * 1024 * 1024);
    keptAside("100 MB");
    // One each for the FIFO, the link and the big file.
    EXPECT_EQ(CountFiles("jolvosave.sav.unreadable-"), 3);
}

TEST_F(SaveFileTest, OneBadMemberCostsOnlyItself) {
    // Mixes good members with wrong types, unknown names and numbers out of range. Each is judged
    // by itself, down to single list items and map entries, so Fuel and Bomb3 keep their 7
    // although their neighbours fail.
    WriteProgressJson(R"({
        "Money": 4321.0, "Repairs": "lots", "Fuel": 7, "SelectedPlane": "Plane12",
        "PlayerExpirience": 12, "PlaneSkinIdx": 5000000000,
        "BombsAmount": {"Bomb9": 1, "Bomb2": "x", "Bomb3": 7},
        "PassedLevels": ["Level 1", 5, "Level 2"],
        "Planes": [{"Type": "Plane99", "Upgrades": {"Armor": 1}}, 7,
                   {"Type": "Plane2", "Upgrades": {"Armor": 1, "Wings": 2}}],
        "IntroShown": "yes", "Gems": 12})");
    engine::LogCapture log;
    SaveData::Reload();
    const SaveData& r = record();
    EXPECT_EQ(r.Money, 4321) << "a whole number written as 4321.0 is 4321";
    EXPECT_EQ(r.Repairs, 5);
    EXPECT_EQ(r.Fuel, 7);
    EXPECT_EQ(r.SelectedPlane, PlaneType::Plane1);
    EXPECT_EQ(r.PlayerExpirience, 12);
    // 5000000000 does not fit an int and becomes 2147483647, which is no skin either, so the index
    // ends at 0.
    EXPECT_EQ(r.PlaneSkinIdx, 0) << "clamped, then brought among the three skins";
    EXPECT_EQ(r.BombsAmount.At(BombType::Bomb2), 0);
    EXPECT_EQ(r.BombsAmount.At(BombType::Bomb3), 7);
    EXPECT_EQ(r.PassedLevels, (std::vector<std::string>{"Level 1", "Level 2"}));
    // Of the three items in the file only Plane2 survives. Plane1 is then added in front of it
    // because it is always owned, which makes two.
    ASSERT_EQ(r.Planes.size(), 2u) << "the unknown plane and the non-record are left out";
    EXPECT_EQ(r.Planes[1].Type, PlaneType::Plane2);
    // The unknown "Wings" costs only itself; the Armor entry beside it is kept.
    EXPECT_EQ(r.Planes[1].GetUpgradeValue(PlaneProperty::Armor), 1);
    EXPECT_FALSE(r.IntroShown);
    EXPECT_TRUE(std::filesystem::exists(file())) << "a readable file is not set aside";
    EXPECT_EQ(CountFiles("jolvosave.sav.unreadable-"), 0);

    // One warning per member that could not be used, each naming it, none for the rest.
    const char* named[] = {"Repairs: ",        "SelectedPlane: ",   "PlaneSkinIdx: ",
                           "BombsAmount: ",    "BombsAmount.Bomb2", "PassedLevels[1]: ",
                           "Planes[0].Type: ", "Planes[1]: ",       "Planes[2].Upgrades: ",
                           "IntroShown: "};
    for (const char* member : named) EXPECT_TRUE(log.Contains(member)) << member;
    // Ten names, ten warnings: together with the loop above this rules out extra ones. The lambda
    // runs only when the check fails, and then prints the whole log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), std::size(named)) << [&] {
        std::string all;
        for (const auto& line : log.Lines()) all += line.Text + "\n";
        return all;
    }();
    EXPECT_TRUE(log.Contains("PlaneSkinIdx: 5000000000 is out of range; clamped to 2147483647"));
    EXPECT_TRUE(log.Contains("SelectedPlane: unknown name \"Plane12\"; the initial value stays"));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.Level, engine::LogLevel::Warning);
}

TEST_F(SaveFileTest, NullItemsOfAListAreSkippedWithoutAWord) {
    WriteProgressJson(R"({"PassedLevels": ["Level 1", null, "Level 2"], "Money": null,
                           "Planes": [{"Type": "Plane1"}]})");
    engine::LogCapture log;
    SaveData::Reload();
    // Compare the number 5 in such a list, which is dropped too but with a warning.
    EXPECT_EQ(record().PassedLevels, (std::vector<std::string>{"Level 1", "Level 2"}));
    EXPECT_EQ(record().Money, 150) << "a null member counts as missing";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveFileTest, AHugeTextFromTheFileIsQuotedShortInTheLog) {
    // 1 << 20 is 1048576, the byte count the log line must report in place of the full text.
    const std::string huge(1 << 20, 'P');
    WriteProgressJson("{\"SelectedPlane\": \"" + huge +
                      "\", \"Planes\": [{\"Type\": \"Plane1\"}]}");
    engine::LogCapture log;
    SaveData::Reload();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("SelectedPlane: unknown name \"PPPP"));
    EXPECT_TRUE(log.Contains("(1048576 bytes)"));
    // The bound leaves room for the message and a short quotation, but not for the megabyte
    // itself.
    EXPECT_LT(log.Lines()[0].Text.size(), 400u);
}

TEST_F(SaveFileTest, PassedLevelsKeepOnlyTheCampaignsLevelsOnce) {
    // A hundred thousand names read in a moment and leave at most the forty levels.
    std::string names;
    // The numbers run from 1 to 41 and every third name starts with "Elsewhere ". As 3 and 41
    // share no factor, each number turns up with both beginnings within 123 names. Level 41 lies
    // just past the last level of the campaign.
    for (int i = 0; i < 100000; ++i)
        names += (i ? ", \"" : "\"") + std::string(i % 3 ? "Level " : "Elsewhere ") +
                 std::to_string(i % 41 + 1) + "\"";
    WriteProgressJson("{\"PassedLevels\": [\"Level 7\", " + names + "]}");
    engine::LogCapture log;
    SaveData::Reload();
    const std::vector<std::string>& passed = record().PassedLevels;
    // Forty entries that are also forty distinct ones mean each campaign level is present exactly
    // once.
    ASSERT_EQ(passed.size(), 40u);
    // Level 7 was put in front of the generated names; its first repeat comes at i = 47 and must
    // not move it.
    EXPECT_EQ(passed[0], "Level 7") << "the order first won stays";
    std::set<std::string> distinct(passed.begin(), passed.end());
    EXPECT_EQ(distinct.size(), 40u);
    EXPECT_FALSE(record().IsLevelPassed("Level 41"));
    EXPECT_FALSE(record().IsLevelPassed("Elsewhere 2"));
    EXPECT_TRUE(record().IsLevelPassed("Level 40"));
    EXPECT_TRUE(log.Contains("PassedLevels"));
}

TEST_F(SaveFileTest, MissingMembersKeepTheirInitialValues) {
    WriteProgressJson(R"({"Money": 777, "BombsAmount": {"Bomb2": 7}})");
    SaveData::Reload();
    SaveData& r = record();
    EXPECT_EQ(r.Money, 777);
    EXPECT_EQ(r.Repairs, 5);
    // Entries are set over the initial ones, which keep their order.
    std::vector<std::pair<BombType, int>> bombs(r.BombsAmount.begin(), r.BombsAmount.end());
    // Only Bomb2 was in the file, so it alone differs from the initial counts.
    EXPECT_EQ(bombs, (std::vector<std::pair<BombType, int>>{{BombType::Bomb1, 30},
                                                            {BombType::Bomb2, 7},
                                                            {BombType::Bomb3, 0},
                                                            {BombType::BombPremium, 2}}));

    WriteProgressJson(R"({"Money": 778})");
    SaveData::Reload();
    EXPECT_EQ(r.Money, 778);
    EXPECT_EQ(r.BombsAmount.At(BombType::Bomb1), 30) << "no BombsAmount: the initial counts";
}

// Plane1 is owned whatever the file says. As no Planes member is there to include Plane3, the
// selection returns to Plane1.
TEST_F(SaveFileTest, FileWithoutPlanesStillOwnsTheFirstPlane) {
    WriteProgressJson(R"({"Money": 300, "SelectedPlane": "Plane3"})");
    engine::LogCapture log;
    SaveData::Reload();
    SaveData& r = record();
    ASSERT_EQ(r.Planes.size(), 1u);
    EXPECT_EQ(r.Planes[0].Type, PlaneType::Plane1);
    EXPECT_EQ(r.SelectedPlane, PlaneType::Plane1) << "an unowned plane cannot stay selected";
    ASSERT_NE(r.GetSelectedPlaneData(), nullptr);
    // Adding the plane and moving the selection give one warning together.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(SaveFileTest, UnknownMembersAreIgnoredAndDroppedAtTheNextSave) {
    WriteProgressJson(R"({"Money": 321, "Gems": 12, "Planes": [{"Type": "Plane1", "Paint": 1}]})");
    SaveData::Reload();
    EXPECT_EQ(record().Money, 321);
    // The file is rebuilt from the record, which has no place for members it does not know, so
    // they vanish with this save.
    SaveData::Save(true);
    EXPECT_EQ(FileJson().find("Gems"), std::string::npos);
    EXPECT_EQ(FileJson().find("Paint"), std::string::npos);
}

TEST_F(SaveFileTest, ValuesOutOfRangeAreCorrected) {
    // The types are right here and only the values are not, so they are corrected instead of being
    // replaced by initial ones: Money -20 becomes 0, not 150.
    WriteProgressJson(R"({
        "PlayerLevel": 0, "PlayerExpirience": -4.0, "Money": -20, "Repairs": -1,
        "PlaneSkinIdx": 7, "BombsAmount": {"Bomb3": -2, "BombBase": 5},
        "PassedLevels": ["Level 1", "Level 1", "Level 2"],
        "Planes": [{"Type": "Plane2", "Upgrades": {"Armor": 9}}, {"Type": "Plane2"}],
        "SelectedPlane": "Plane2"})");
    engine::LogCapture log;
    SaveData::Reload();
    const SaveData& r = record();
    EXPECT_EQ(r.PlayerLevel, 1);
    EXPECT_EQ(r.PlayerExpirience, 0);
    EXPECT_EQ(r.Money, 0);
    EXPECT_EQ(r.Repairs, 0);
    // An index past the last skin goes back to the first one; it is not lowered to the highest
    // valid index.
    EXPECT_EQ(r.PlaneSkinIdx, 0);
    EXPECT_EQ(r.BombsAmount.At(BombType::Bomb3), 0);
    EXPECT_FALSE(r.BombsAmount.Contains(BombType::BombBase));
    EXPECT_EQ(r.PassedLevels, (std::vector<std::string>{"Level 1", "Level 2"}));
    ASSERT_EQ(r.Planes.size(), 2u);  // Plane1 added, the second Plane2 dropped
    // Armor 9 is lowered to its highest level, 2. The first Plane2 is the one kept, as the dropped
    // second one has no upgrades.
    EXPECT_EQ(r.GetPlaneData(PlaneType::Plane2)->GetUpgradeValue(PlaneProperty::Armor), 2);
    EXPECT_EQ(r.SelectedPlane, PlaneType::Plane2);
    // All these corrections share a single line, unlike unusable members, which are reported one
    // by one.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("PlayerLevel"));

    // Level 30 keeps the bar full.
    WriteProgressJson(R"({"PlayerLevel": 31, "PlayerExpirience": 5.0})");
    SaveData::Reload();
    // 31 is lowered to the top level, 30. There the experience is set to 800 regardless of the 5.0
    // in the file.
    EXPECT_EQ(record().PlayerLevel, 30);
    EXPECT_EQ(record().PlayerExpirience, 800);
}

TEST_F(SaveFileTest, ResetLeavesTheInitialRecord) {
    record().AddMoney(500);
    record().MarkLevelPassed("Level 1");
    SaveData::Reset();
    EXPECT_EQ(record().Money, 150);
    EXPECT_TRUE(record().PassedLevels.empty());
    // Reset stores the fresh record as well: the file is read straight afterwards, with no Save
    // call in between.
    EXPECT_EQ(FileJson(), FreshRecordText);
}

TEST_F(SaveFileTest, FailedWriteIsLoggedAndTheRecordStands) {
    // A data directory below a plain file cannot be written to.
    const std::filesystem::path blocker = dir() / "blocker";
    WriteFile(blocker, "x");
    // "sub" would need blocker to be a directory, so it cannot be created and any write below it
    // fails.
    engine::DataDir::SetOverride(blocker / "sub");
    engine::LogCapture log;
    record().AddMoney(50);
    // The change is made in memory first and is not taken back when the write fails: 150 + 50 =
    // 200.
    EXPECT_EQ(record().Money, 200);
    test::SettleWrites();  // the failure is reported once the writer has tried
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Could not save the progress"));
}

TEST_F(SaveFileTest, LocalFileIsKeptBeforeTheCloudCopyFirstReplacesIt) {
    record().Money = 1234;
    SaveData::Save(true);
    // Keeps the enciphered text holding 1234, which is what the backup must contain byte for byte.
    const std::string before = ReadFile(file());
    record().Money = 10;
    // Has to come before the Save: the mark is what makes that save copy the existing file before
    // overwriting it.
    record().MarkReplacedByCloud();
    SaveData::Save(true);
    const std::filesystem::path backup = dir() / "jolvosave.sav.before-cloud";
    ASSERT_TRUE(std::filesystem::exists(backup));
    EXPECT_EQ(ReadFile(backup), before);
    // Later saves leave the backup alone.
    record().Money = 11;
    SaveData::Save(true);
    // Had the second save made a backup again, it would now hold the record with 10.
    EXPECT_EQ(ReadFile(backup), before);
}
