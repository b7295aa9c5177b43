/*
 * Runs the command-line tool for progress files in-process and checks its exit code, its output
 * text and its messages. The tests pass files between the tool and SaveData in both directions, so
 * the two must agree on cipher, JSON form and corrections. Exit code 0 means done, 1 a file that
 * could not be used and 2 wrong arguments.
 */
#include "game/data/SaveTool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/data/AES.h"
#include "game/data/RecordFile.h"
#include "game/data/SaveData.h"
#include "tests/support/TempDataDir.h"

using Skivra::SaveData;

using test::ReadFile;
using test::WriteFile;

namespace {

class SaveToolTest : public test::TempDataDir {
protected:
    // Empties both streams first, so the checks after a call see the text of that run only. The
    // return value is the tool's exit code.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return SaveTool::Run(args, out, err);
    }
    std::ostringstream out, err;
};

}  // namespace

TEST_F(SaveToolTest, DecodePrintsWhatTheGameStored) {
    SaveData::Reload();
    SaveData::Instance().Money = 4321;
    SaveData::Save(true);
    EXPECT_EQ(Run({"decode", SaveData::FilePath().string()}), 0);
    // The tool adds a line break that is not part of the stored text.
    EXPECT_EQ(out.str(), *SaveData::Instance().GetJSONSave(false) + "\n");
    EXPECT_TRUE(err.str().empty());
}

TEST_F(SaveToolTest, EncodeWritesAFileTheGameReads) {
    const auto json = dir() / "progress.json";
    // PlayerLevel 40 is above the highest level, 30, so encoding has something to correct and
    // report.
    WriteFile(json, R"({"Money": 9000, "PlayerLevel": 40, "Planes": [{"Type": "Plane1"}]})");
    EXPECT_EQ(Run({"encode", json.string(), SaveData::FilePath().string()}), 0);
    EXPECT_NE(err.str().find("PlayerLevel"), std::string::npos) << "the correction is reported";
    SaveData::Reload();
    EXPECT_EQ(SaveData::Instance().Money, 9000);
    // Either the tool or the Reload could lower 40 to 30; the message checked above shows that the
    // tool already did.
    EXPECT_EQ(SaveData::Instance().PlayerLevel, 30);

    // Decoding it again gives the same text as the game's own serialisation.
    EXPECT_EQ(Run({"decode", SaveData::FilePath().string()}), 0);
    EXPECT_EQ(out.str(), *SaveData::Instance().GetJSONSave(false) + "\n");
}

TEST_F(SaveToolTest, Failures) {
    const auto plain = dir() / "plain.sav";
    WriteFile(plain, "{\"Money\": 1}");
    EXPECT_EQ(Run({"decode", plain.string()}), 1);
    EXPECT_NE(err.str().find("not an enciphered progress file"), std::string::npos);
    EXPECT_EQ(Run({"decode", (dir() / "missing.sav").string()}), 1);

    const auto bad = dir() / "bad.json";
    // Valid JSON with a familiar member inside, but the outermost value is a list and not an
    // object.
    WriteFile(bad, R"([{"SelectedPlane": "Plane1"}])");
    EXPECT_EQ(Run({"encode", bad.string(), (dir() / "out.sav").string()}), 1);
    EXPECT_NE(err.str().find("expected an object"), std::string::npos);
    // Input that is refused must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir() / "out.sav"));

    // The output path is missing, which counts as wrong usage even though bad.json would be
    // refused as well.
    EXPECT_EQ(Run({"encode", bad.string()}), 2);
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"--help"}), 0);
}

TEST_F(SaveToolTest, DecodeShowsWhatTheGameWouldRefuse) {
    // Hand-edited files that decipher: shown as stored, with what the game would make of them.
    struct Case {
        const char* json;
        const char* said;
    };
    // Unlike the plain file in Failures, these decipher, so decoding succeeds with 0 even where
    // the JSON is cut off. The game's objection goes to the error stream only.
    const Case cases[] = {
        {"{\"Money\": \"lots\"}", "Money: expected a whole number"},
        {"[1, 2]", "would not read this progress: expected an object"},
        {"{\"Money\": 5", "would not read this progress: bad JSON"},
    };
    const auto file = dir() / "edited.sav";
    for (const Case& c : cases) {
        WriteFile(file, *AES::Encipher(std::string_view(c.json), RecordFile::Password()));
        EXPECT_EQ(Run({"decode", file.string()}), 0) << c.json;
        // The text comes out exactly as stored, not parsed and written anew, which would be
        // impossible for the broken third case.
        EXPECT_EQ(out.str(), std::string(c.json) + "\n");
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    }
}

TEST_F(SaveToolTest, EncodeKeepsTheGoodMembersOfAFileWithBadOnes) {
    const auto json = dir() / "progress.json";
    WriteFile(json, R"({"Money": 9000, "SelectedPlane": "Plane99", "Repairs": 150.0})");
    EXPECT_EQ(Run({"encode", json.string(), SaveData::FilePath().string()}), 0);
    EXPECT_NE(err.str().find("SelectedPlane: unknown name \"Plane99\""), std::string::npos);
    SaveData::Reload();
    EXPECT_EQ(SaveData::Instance().Money, 9000);
    // 150.0 is a whole number and is accepted for an integer member.
    EXPECT_EQ(SaveData::Instance().Repairs, 150);
    // The unknown name was dropped, so the initial plane stays selected.
    EXPECT_EQ(SaveData::Instance().SelectedPlane, Skivra::PlaneType::Plane1);
}
