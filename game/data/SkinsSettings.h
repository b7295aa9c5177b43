#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// The colours of one plane's skins, in skin order (a skin button shows its colour).
struct SkinData {
    PlaneType Plane = PlaneType::Plane1;
    std::vector<engine::Color> Colors;
};

// The designers' skin colours: the data asset "SkinsSettings"
// (assets/resources/SkinsSettings.json), { "_settings": [ { "Plane": "Plane1",
// "Colors": [[r, g, b, a], ...] }, ... ] }.
class SkinsSettings {
public:
    SkinsSettings() = default;
    explicit SkinsSettings(std::vector<SkinData> settings) : _settings(std::move(settings)) {}

    // The asset through the resource reader. None when there is no such resource, or (with
    // one error line naming the problem) when it cannot be read.
    static std::optional<SkinsSettings> Load();
    static std::optional<SkinsSettings> Parse(const nlohmann::ordered_json& json,
                                              std::string& problem);

    // The first entry of the plane, or null.
    const SkinData* GetDataByPlane(PlaneType plane) const;
    const std::vector<SkinData>& settings() const { return _settings; }

private:
    std::vector<SkinData> _settings;
};

}  // namespace Skivra
