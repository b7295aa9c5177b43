/*
 * Takes a sample save into a cloud record, through its BSON bytes and back, and checks what
 * survives each step. From and Serialize produce the bytes, Deserialize turns them into an
 * optional record, and ApplyTo writes that record into a SaveData, which Validate then brings into
 * range. Input that is not a complete record must give no record and a stated problem. Damaged
 * input that still parses must end as a usable save.
 */
#include "game/data/CloudSaveData.h"

#include <gtest/gtest.h>

#include <random>

#include "game/data/SaveData.h"
#include "tests/support/SampleProgress.h"

using namespace Skivra;
using Skivra::Google::CloudSaveData;
using Json = nlohmann::ordered_json;

namespace {

// A BSON document nested `levels` deep: {"a": {"a": ... {}}}.
std::vector<std::uint8_t> NestedDocuments(int levels) {
    // Built from the inside out, starting from the empty document of 5 bytes: a 4-byte size and a
    // closing zero.
    std::vector<std::uint8_t> doc{5, 0, 0, 0, 0};
    for (int i = 0; i < levels; ++i) {
        // Each level adds 8 bytes: 4 of size, the type, the name 'a', the zero ending the name and
        // the closing zero. The size counts the whole document, itself included, low byte first.
        // One level makes 13 bytes, and 7000 make 56005.
        const auto size = static_cast<std::uint32_t>(doc.size() + 8);
        std::vector<std::uint8_t> outer{static_cast<std::uint8_t>(size),
                                        static_cast<std::uint8_t>(size >> 8),
                                        static_cast<std::uint8_t>(size >> 16),
                                        static_cast<std::uint8_t>(size >> 24),
                                        0x03,
                                        'a',
                                        0};
        outer.insert(outer.end(), doc.begin(), doc.end());
        outer.push_back(0);
        doc.swap(outer);
    }
    return doc;
}

}  // namespace

// Comparing the JSON of both saves covers the members without listing them. A member that is not
// copied shows up only if the sample gives it a value other than its default.
TEST(CloudSaveDataTest, RoundTripCopiesEveryMember) {
    const SaveData save = test::SampleProgress();
    const std::vector<std::uint8_t> bytes = CloudSaveData::From(save).Serialize();
    const auto cloud = CloudSaveData::Deserialize(bytes);
    ASSERT_TRUE(cloud);
    SaveData other;
    cloud->ApplyTo(other);
    EXPECT_EQ(other.ToJson(), save.ToJson());
}

// The order can be checked because the Json alias is the ordered kind; plain nlohmann::json would
// sort the keys. The names are part of the stored format, odd spelling included. A renamed member
// would be missing from records already stored, and a record that lacks a member is refused.
TEST(CloudSaveDataTest, StoredAsNamedMembersInDeclarationOrder) {
    const Json doc = Json::from_bson(CloudSaveData::From(test::SampleProgress()).Serialize());
    std::vector<std::string> names;
    for (const auto& member : doc.items()) names.push_back(member.key());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "IsHealthTooltipShown", "IsFuelTooltipShown", "IntroShown", "PassedLevels",
                         "LastPlayedLevel", "BombsAmount", "NewLevelReached", "GameEndToastShown",
                         "Money", "PlayerLevel", "PlayerExpirience", "Repairs", "Fuel",
                         "SelectedPlane", "PlaneSkinIdx", "SelectedBomb", "Planes"}));
    EXPECT_EQ(doc["PlayerExpirience"].get<double>(), 33.25);
    EXPECT_EQ(doc["SelectedPlane"], "Plane3");
}

TEST(CloudSaveDataTest, FreshCloudRecordStartsWithEmptyMaps) {
    const CloudSaveData cloud;
    EXPECT_TRUE(cloud.BombsAmount.empty());
    EXPECT_TRUE(cloud.Planes.empty());
    EXPECT_EQ(cloud.Money, 150);
    EXPECT_EQ(cloud.LastPlayedLevel, "Level 1");
}

// A record must have every member, but its bomb map need not have every kind. Here two kinds are
// absent and the others stand in reverse. After ApplyTo and Validate the absent ones are 0 and all
// follow the declared order, which the comparison of vectors checks along with the amounts.
TEST(CloudSaveDataTest, ASlotLackingABombKindStillSavesTheKindsInTheirOrder) {
    Json doc = CloudSaveData::From(test::SampleProgress()).ToJson();
    doc["BombsAmount"] = Json{{"BombPremium", 4}, {"Bomb1", 9}};
    const auto cloud = CloudSaveData::Deserialize(Json::to_bson(doc));
    ASSERT_TRUE(cloud);
    SaveData save;
    cloud->ApplyTo(save);
    save.Validate();
    std::vector<std::pair<BombType, int>> bombs(save.BombsAmount.begin(), save.BombsAmount.end());
    EXPECT_EQ(bombs, (std::vector<std::pair<BombType, int>>{{BombType::Bomb1, 9},
                                                            {BombType::Bomb2, 0},
                                                            {BombType::Bomb3, 0},
                                                            {BombType::BombPremium, 4}}));
}

// Covers damage to the bytes (cut, extended, too large, too deep) as well as sound BSON with the
// wrong content. The size case is one byte over the limit. Each refusal must also fill in
// `problem`.
TEST(CloudSaveDataTest, BytesThatAreNotARecordGiveNone) {
    const std::vector<std::uint8_t> good = CloudSaveData::From(test::SampleProgress()).Serialize();
    std::vector<std::uint8_t> wrongType = Json::to_bson(Json::parse(R"({"Money": "lots"})"));
    Json wrongEnum = CloudSaveData::From(test::SampleProgress()).ToJson();
    wrongEnum["SelectedPlane"] = "Zeppelin";
    Json lacking = CloudSaveData::From(test::SampleProgress()).ToJson();
    lacking.erase("Money");

    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"bytes after the document",
         [&] {
             auto b = good;
             b.push_back(7);
             return b;
         }()},
        {"plain JSON text",
         [] {
             const std::string text = R"({"Money": 5})";
             return std::vector<std::uint8_t>(text.begin(), text.end());
         }()},
        {"another document", Json::to_bson(Json::parse(R"({"x": 1})"))},
        {"wrong member type", wrongType},
        {"unknown plane name", Json::to_bson(wrongEnum)},
        {"member missing", Json::to_bson(lacking)},
        {"oversized", std::vector<std::uint8_t>(CloudSaveData::MaxBytes + 1, 0)},
        {"deeply nested", NestedDocuments(7000)},
    };
    for (const auto& [what, bytes] : cases) {
        std::string problem;
        EXPECT_FALSE(CloudSaveData::Deserialize(bytes, &problem)) << what;
        EXPECT_FALSE(problem.empty()) << what;
    }
}

// The fixed seed makes a failing run repeatable. Round i makes 1 to 4 flips, and XOR with a value
// from 1 to 255 always changes the byte it hits. Refusing the bytes is a good outcome too, so only
// records that parse are checked further: after Validate the level must lie within 1 to 30 and the
// selected plane must be owned.
TEST(CloudSaveDataTest, RandomBytesNeverCrash) {
    std::mt19937 random(11);
    const std::vector<std::uint8_t> good = CloudSaveData::From(test::SampleProgress()).Serialize();
    for (int i = 0; i < 2000; ++i) {
        std::vector<std::uint8_t> bytes = good;
        // Flip a few bytes anywhere, size fields included.
        for (int k = 0; k < 1 + i % 4; ++k) bytes[random() % bytes.size()] ^= 1 + random() % 255;
        const auto cloud = CloudSaveData::Deserialize(bytes);
        if (cloud) {
            SaveData save;
            cloud->ApplyTo(save);
            save.Validate();
            EXPECT_GE(save.PlayerLevel, 1);
            EXPECT_LE(save.PlayerLevel, 30);
            EXPECT_TRUE(save.HasPlane(save.SelectedPlane));
        }
    }
}
