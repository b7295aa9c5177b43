/*
 * Converts a progress record to ordered JSON and back, for any type that has the members named
 * here. Write builds a complete object from the record, while Read lets a JsonReader fill in a
 * record that already holds its initial values. SaveData::ToJson and SaveData::ReadJson forward to
 * this pair. A key must be spelled the same in both methods, or the member would be saved and not
 * found on loading.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "game/data/JsonReader.h"
#include "game/data/PlaneData.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// The stored members of the progress, shared by the save file (SaveData) and the cloud
// record (CloudSaveData), which carry the same names in the same order. Enumerations are
// stored by name; the signals of SaveData are not stored.
struct ProgressJson {
    using Json = nlohmann::ordered_json;

    template <class Record>
    static Json Write(const Record& r) {
        using BrimoLib::Extensions::Enum;
        Json j = Json::object();
        j["IsHealthTooltipShown"] = r.IsHealthTooltipShown;
        j["IsFuelTooltipShown"] = r.IsFuelTooltipShown;
        j["IntroShown"] = r.IntroShown;
        j["PassedLevels"] = r.PassedLevels;
        j["LastPlayedLevel"] = r.LastPlayedLevel;
        // Started as an object so that an empty map is stored as {} and not as null. The kind's
        // name becomes the key, so a count of 3 for Bomb1 gives "Bomb1": 3.
        Json bombs = Json::object();
        for (const auto& [kind, count] : r.BombsAmount)
            bombs[Enum<BombType>::ToString(kind)] = count;
        j["BombsAmount"] = std::move(bombs);
        j["NewLevelReached"] = r.NewLevelReached;
        j["GameEndToastShown"] = r.GameEndToastShown;
        j["Money"] = r.Money;
        j["PlayerLevel"] = r.PlayerLevel;
        j["PlayerExpirience"] = static_cast<double>(r.PlayerExpirience);
        j["Repairs"] = r.Repairs;
        j["Fuel"] = r.Fuel;
        j["SelectedPlane"] = Enum<PlaneType>::ToString(r.SelectedPlane);
        j["PlaneSkinIdx"] = r.PlaneSkinIdx;
        j["SelectedBomb"] = Enum<BombType>::ToString(r.SelectedBomb);
        Json planes = Json::array();
        for (const PlaneData& plane : r.Planes) {
            Json p = Json::object();
            p["Type"] = Enum<PlaneType>::ToString(plane.Type);
            Json upgrades = Json::object();
            for (const auto& [property, count] : plane.Upgrades)
                upgrades[Enum<PlaneProperty>::ToString(property)] = count;
            p["Upgrades"] = std::move(upgrades);
            p["UpgradesAmount"] = plane.UpgradesAmount;
            planes.push_back(std::move(p));
        }
        j["Planes"] = std::move(planes);
        return j;
    }

    // No ranges are checked here: SaveData::Load runs Validate on the record afterwards.
    // RecordFile::Parse collects the reader's warnings once this returns.
    template <class Record>
    static void Read(JsonReader& reader, Record& r) {
        reader.Read("IsHealthTooltipShown", r.IsHealthTooltipShown);
        reader.Read("IsFuelTooltipShown", r.IsFuelTooltipShown);
        reader.Read("IntroShown", r.IntroShown);
        reader.Read("PassedLevels", r.PassedLevels);
        reader.Read("LastPlayedLevel", r.LastPlayedLevel);
        reader.ReadEnumMap("BombsAmount", r.BombsAmount);
        reader.Read("NewLevelReached", r.NewLevelReached);
        reader.Read("GameEndToastShown", r.GameEndToastShown);
        reader.Read("Money", r.Money);
        reader.Read("PlayerLevel", r.PlayerLevel);
        reader.Read("PlayerExpirience", r.PlayerExpirience);
        reader.Read("Repairs", r.Repairs);
        reader.Read("Fuel", r.Fuel);
        reader.Read("SelectedPlane", r.SelectedPlane);
        reader.Read("PlaneSkinIdx", r.PlaneSkinIdx);
        reader.Read("SelectedBomb", r.SelectedBomb);
        reader.ReadObjectArray("Planes", r.Planes, [](JsonReader& p, PlaneData& plane) {
            // A record of a plane the game does not know cannot stand for any plane.
            if (const JsonReader::Json* type = p.Member("Type")) {
                // ParseValue hands back its outcome, which is needed here to drop the whole plane
                // and not just one member. A plane without a Type member skips this check and
                // keeps the type it already has.
                const JsonReader::Outcome read = p.ParseValue(*type, plane.Type);
                if (!read.used) return p.Warn("Type", read.problem + "; the plane is left out");
            }
            p.ReadEnumMap("Upgrades", plane.Upgrades);
            p.Read("UpgradesAmount", plane.UpgradesAmount);
            return true;
        });
    }
};

}  // namespace Skivra
