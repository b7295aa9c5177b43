#include "game/data/CloudSaveData.h"

#include "game/data/JsonReader.h"
#include "game/data/ProgressJson.h"
#include "game/data/RecordFile.h"
#include "game/data/SaveData.h"

namespace Skivra::Google {
namespace {

using Json = nlohmann::ordered_json;

// Builds the document like nlohmann's own reader, but stops at the nesting limit: the BSON
// reader recurses once per level, so a hostile slot of nested documents would otherwise
// exhaust the stack.
class DepthLimitedReader : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit DepthLimitedReader(Json& result) : Base(result, false) {}

    bool start_object(std::size_t elements) {
        if (++_depth > CloudSaveData::MaxDepth) return TooDeep();
        return Base::start_object(elements);
    }
    bool end_object() {
        --_depth;
        return Base::end_object();
    }
    bool start_array(std::size_t elements) {
        if (++_depth > CloudSaveData::MaxDepth) return TooDeep();
        return Base::start_array(elements);
    }
    bool end_array() {
        --_depth;
        return Base::end_array();
    }

    bool tooDeep() const { return _tooDeep; }

private:
    bool TooDeep() {
        _tooDeep = true;
        return false;
    }

    int _depth = 0;
    bool _tooDeep = false;
};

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
    Json json;
    DepthLimitedReader reader(json);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(bytes.begin(), bytes.end(), &reader,
                                 nlohmann::detail::input_format_t::bson, true);
    } catch (const Json::exception&) {
        parsed = false;
    }
    if (reader.tooDeep()) return fail("nested deeper than " + std::to_string(MaxDepth));
    if (!parsed || reader.is_errored() || !json.is_object()) return fail("not a BSON document");
    // Every slot this game writes holds every member; a document without them is something
    // else, and must not reset the progress to initial values.
    const Json members = CloudSaveData().ToJson();
    for (auto it = members.begin(); it != members.end(); ++it)
        if (!json.contains(it.key())) return fail("no member " + it.key());
    RecordFile::Result<CloudSaveData> result = RecordFile::Parse<CloudSaveData>(json);
    if (!result.record) return fail(result.problem);
    return std::move(result.record);
}

}  // namespace Skivra::Google
