#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/OrderedMap.h"
#include "game/data/PlaneData.h"
#include "game/foundation/GameEnums.h"

class JsonReader;

namespace Skivra {

class SaveData;

namespace Google {

// The progress as the cloud slot keeps it: the data members of SaveData without its
// signals, in the same order, with the same names and initial values (except BombsAmount
// and Planes, which start empty). The slot holds it as BSON, a self-describing binary form
// with named members and type tags.
class CloudSaveData {
public:
    bool IsHealthTooltipShown = false;
    bool IsFuelTooltipShown = false;
    bool IntroShown = false;
    std::vector<std::string> PassedLevels;
    std::string LastPlayedLevel = "Level 1";
    OrderedMap<BombType, std::int32_t> BombsAmount;
    bool NewLevelReached = false;
    bool GameEndToastShown = false;
    std::int32_t Money = 150;
    std::int32_t PlayerLevel = 1;
    float PlayerExpirience = 0;
    std::int32_t Repairs = 5;
    std::int32_t Fuel = 5;
    PlaneType SelectedPlane = PlaneType::Plane1;
    std::int32_t PlaneSkinIdx = 0;
    BombType SelectedBomb = BombType::BombBase;
    std::vector<PlaneData> Planes;

    // Slots longer than this, or nested deeper than MaxDepth, are not read at all: the
    // record is a few kilobytes and four levels deep.
    static constexpr std::size_t MaxBytes = 64 * 1024;
    static constexpr int MaxDepth = 16;

    // Every member copied from the progress.
    static CloudSaveData From(const SaveData& save);
    // Every member copied into the progress (lists and maps replaced by copies).
    void ApplyTo(SaveData& save) const;

    std::vector<std::uint8_t> Serialize() const;
    // None for bytes that are not a BSON record of this shape; problem says why.
    static std::optional<CloudSaveData> Deserialize(const std::vector<std::uint8_t>& bytes,
                                                    std::string* problem = nullptr);

    nlohmann::ordered_json ToJson() const;
    void ReadJson(JsonReader& reader);
};

}  // namespace Google
}  // namespace Skivra
