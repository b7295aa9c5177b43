#include "game/data/SkinsSettings.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using namespace Skivra;

namespace {

// Serves resource files from a table for one test.
class ResourceTable {
public:
    using Files = std::map<std::string, std::string>;
    explicit ResourceTable(Files files) {
        _previous = engine::Resources::SetReader(
            [files = std::move(files)](const std::string& path) -> std::optional<std::string> {
                const auto it = files.find(path);
                if (it == files.end()) return std::nullopt;
                return it->second;
            });
    }
    ~ResourceTable() { engine::Resources::SetReader(std::move(_previous)); }

private:
    engine::Resources::Reader _previous;
};

}  // namespace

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
    ResourceTable table(ResourceTable::Files{{"resources/SkinsSettings.json", R"({"_settings": [
        {"Plane": "Plane2", "Colors": [[1, 0, 0, 1], [0, 1, 0]]},
        {"Plane": "Plane2", "Colors": [[0, 0, 1, 1]]}]})"}});
    const auto settings = SkinsSettings::Load();
    ASSERT_TRUE(settings);
    const SkinData* data = settings->GetDataByPlane(PlaneType::Plane2);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Colors.size(), 2u);
    EXPECT_EQ(data->Colors[0], engine::Color(1, 0, 0, 1));
    EXPECT_EQ(data->Colors[1], engine::Color(0, 1, 0, 1)) << "alpha defaults to 1";
    EXPECT_EQ(settings->GetDataByPlane(PlaneType::Plane1), nullptr);
}

TEST(SkinsSettingsTest, MissingAssetIsSilentBrokenAssetLogsOnce) {
    {
        ResourceTable table(ResourceTable::Files{});
        engine::LogCapture log;
        EXPECT_FALSE(SkinsSettings::Load());
        EXPECT_TRUE(log.Lines().empty());
    }
    const char* broken[] = {
        R"({"_settings": [{"Plane": "Plane12", "Colors": []}]})",
        R"({"_settings": [{"Plane": "Plane1", "Colors": [[1, 0]]}]})",
        R"({"_settings": {}})",
        R"({"_settings": [)",
    };
    for (const char* text : broken) {
        ResourceTable table(ResourceTable::Files{{"resources/SkinsSettings.json", text}});
        engine::LogCapture log;
        EXPECT_FALSE(SkinsSettings::Load()) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << text;
    }
}
