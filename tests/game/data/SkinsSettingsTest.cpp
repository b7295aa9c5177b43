/*
 * Checks that the skin table in resources/SkinsSettings.json loads whole or not at all, and that
 * it is looked up by plane. The first test calls Load on the asset as it stands; the others put a
 * MemoryResources table in its place for one scope, so the table has to exist before Load is
 * called.
 */
#include "game/data/SkinsSettings.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/MemoryResources.h"

using namespace Skivra;

TEST(SkinsSettingsTest, ShippedAssetHasThreeColoursForEveryPlane) {
    const auto settings = SkinsSettings::Load();
    ASSERT_TRUE(settings);
    for (PlaneType plane : BrimoLib::Extensions::Enum<PlaneType>::GetEnumValues()) {
        const SkinData* data = settings->GetDataByPlane(plane);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Colors.size(), 3u);
    }
}

TEST(SkinsSettingsTest, FirstEntryOfAPlaneWinsAndMissingPlanesGiveNull) {
    test::MemoryResources table(
        std::map<std::string, std::string>{{"resources/SkinsSettings.json", R"({"_settings": [
        {"Plane": "Plane2", "Colors": [[1, 0, 0, 1], [0, 1, 0]]},
        {"Plane": "Plane2", "Colors": [[0, 0, 1, 1]]}]})"}});
    const auto settings = SkinsSettings::Load();
    ASSERT_TRUE(settings);
    // Two entries name Plane2; the lookup stops at the first, the one with two colours, so the
    // single blue of the second is not seen.
    const SkinData* data = settings->GetDataByPlane(PlaneType::Plane2);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Colors.size(), 2u);
    EXPECT_EQ(data->Colors[0], engine::Color(1, 0, 0, 1));
    EXPECT_EQ(data->Colors[1], engine::Color(0, 1, 0, 1)) << "alpha defaults to 1";
    EXPECT_EQ(settings->GetDataByPlane(PlaneType::Plane1), nullptr);
}

TEST(SkinsSettingsTest, MissingAssetIsSilentBrokenAssetLogsOnce) {
    {
        test::MemoryResources table;
        engine::LogCapture log;
        EXPECT_FALSE(SkinsSettings::Load());
        EXPECT_TRUE(log.Lines().empty());
    }
    // An entry for Plane12 without colours, a colour of two components, an object where the list
    // belongs, and JSON cut short. One such entry fails the whole load.
    const char* broken[] = {
        R"({"_settings": [{"Plane": "Plane12", "Colors": []}]})",
        R"({"_settings": [{"Plane": "Plane1", "Colors": [[1, 0]]}]})",
        R"({"_settings": {}})",
        R"({"_settings": [)",
    };
    for (const char* text : broken) {
        test::MemoryResources table(
            std::map<std::string, std::string>{{"resources/SkinsSettings.json", text}});
        engine::LogCapture log;
        EXPECT_FALSE(SkinsSettings::Load()) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << text;
    }
}
