#include "game/data/CloudSaveData.h"

#include "engine/core/JsonText.h"
#include "game/data/JsonReader.h"
#include "game/data/ProgressJson.h"
#include "game/data/RecordFile.h"
#include "game/data/SaveData.h"

namespace Skivra::Google {
namespace {

using Json = nlohmann::ordered_json;

template <class From, class To>
void CopyMembers(const From& from, To& to) {
    to.IsHealthTooltipShown = from.IsHealthTooltipShown;
    to.IsFuelTooltipShown = from.IsFuelTooltipShown;
    to.IntroShown = from.IntroShown;
    to.PassedLevels = from.PassedLevels;
    to.LastPlayedLevel = from.LastPlayedLevel;
    to.BombsAmount = from.BombsAmount;
    to.NewLevelReached = from.NewLevelReached;
    to.GameEndToastShown = from.GameEndToastShown;
    to.Money = from.Money;
    to.PlayerLevel = from.PlayerLevel;
    to.PlayerExpirience = from.PlayerExpirience;
    to.Repairs = from.Repairs;
    to.Fuel = from.Fuel;
    to.SelectedPlane = from.SelectedPlane;
    to.PlaneSkinIdx = from.PlaneSkinIdx;
    to.SelectedBomb = from.SelectedBomb;
    to.Planes = from.Planes;
}

}  // namespace

CloudSaveData CloudSaveData::From(const SaveData& save) {
    CloudSaveData cloud;
    CopyMembers(save, cloud);
    return cloud;
}

void CloudSaveData::ApplyTo(SaveData& save) const {
    CopyMembers(*this, save);
}

Json CloudSaveData::ToJson() const {
    return ProgressJson::Write(*this);
}

void CloudSaveData::ReadJson(JsonReader& reader) {
    ProgressJson::Read(reader, *this);
}

std::vector<std::uint8_t> CloudSaveData::Serialize() const {
    return Json::to_bson(ToJson());
}

std::optional<CloudSaveData> CloudSaveData::Deserialize(const std::vector<std::uint8_t>& bytes,
                                                        std::string* problem) {
    const auto fail = [problem](std::string why) -> std::optional<CloudSaveData> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    if (bytes.empty()) return fail("no bytes");
    if (bytes.size() > MaxBytes) return fail("larger than " + std::to_string(MaxBytes) + " bytes");
    std::string why;
    const std::optional<Json> parsed = engine::ParseBson<Json>(bytes, MaxDepth, &why);
    if (!parsed) return fail(why.rfind("nested", 0) == 0 ? why : "not a BSON document");
    const Json& json = *parsed;
    if (!json.is_object()) return fail("not a BSON document");
    // Every slot this game writes holds every member; a document without them is something
    // else, and must not reset the progress to initial values.
    const Json members = CloudSaveData().ToJson();
    for (auto it = members.begin(); it != members.end(); ++it)
        if (!json.contains(it.key())) return fail("no member " + it.key());
    RecordFile::Result<CloudSaveData> result = RecordFile::Parse<CloudSaveData>(json);
    if (!result.record) return fail(result.problem);
    // Unlike a file of this device, a slot that is not exactly what the game writes is not
    // taken in part: the copy would replace the local progress, which is better kept.
    if (!result.warnings.empty()) return fail(result.warnings.front());
    return std::move(result.record);
}

}  // namespace Skivra::Google
