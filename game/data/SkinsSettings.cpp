/*
 * Turns the skin colour asset into a list of planes with their colours and looks entries up by
 * plane. Load fetches the text, parses it as JSON and hands it to Parse, which checks the
 * structure and builds the list. Parsing is all or nothing: the first bad entry rejects the whole
 * asset, with a message that gives its position.
 */
#include "game/data/SkinsSettings.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/foundation/Enum.h"

namespace Skivra {
namespace {

using Json = nlohmann::ordered_json;

// Alpha is optional: [1, 0.5, 0] leaves the fourth channel at its preset 1. The size check also
// keeps the index inside the four channels, and color is left untouched on failure.
bool ReadColor(const Json& value, engine::Color& color) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        channels[i] = value[i].get<float>();
    }
    color = engine::Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace

std::optional<SkinsSettings> SkinsSettings::Load() {
    const char* path = "resources/SkinsSettings.json";
    const std::optional<std::string> text = engine::Resources::ReadText(path);
    if (!text) return std::nullopt;
    std::string problem;
    const std::optional<Json> json =
        engine::ParseJsonText<Json>(*text, engine::Resources::MaxJsonDepth, &problem);
    std::optional<SkinsSettings> settings;
    // Whichever stage fails, the text parser or Parse, fills problem, so the single error line
    // below serves both.
    if (json) settings = Parse(*json, problem);
    if (!settings) engine::Log::Error(std::string(path) + ": " + problem);
    return settings;
}

std::optional<SkinsSettings> SkinsSettings::Parse(const Json& json, std::string& problem) {
    const auto entries = json.is_object() ? json.find("_settings") : json.end();
    if (!json.is_object() || entries == json.end() || !entries->is_array()) {
        problem = "_settings: expected an array";
        return std::nullopt;
    }
    std::vector<SkinData> settings;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const Json& entry = (*entries)[i];
        const std::string where = "_settings[" + std::to_string(i) + "]";
        SkinData data;
        // The order of these tests matters: a const JSON object must not be indexed by a missing
        // key, and get_ref throws when the value is not a string.
        const auto plane =
            entry.is_object() && entry.contains("Plane") && entry["Plane"].is_string()
                ? BrimoLib::Extensions::Enum<PlaneType>::Parse(
                      entry["Plane"].get_ref<const std::string&>())
                : std::nullopt;
        if (!plane) {
            problem = where + ".Plane: expected a plane name";
            return std::nullopt;
        }
        data.Plane = *plane;
        // The plane check has already proved that entry is an object. A missing Colors member is
        // accepted and leaves the plane with an empty list.
        if (const auto colors = entry.find("Colors"); colors != entry.end()) {
            if (!colors->is_array()) {
                problem = where + ".Colors: expected an array";
                return std::nullopt;
            }
            for (std::size_t c = 0; c < colors->size(); ++c) {
                engine::Color color;
                if (!ReadColor((*colors)[c], color)) {
                    problem = where + ".Colors[" + std::to_string(c) + "]: expected [r, g, b, a]";
                    return std::nullopt;
                }
                data.Colors.push_back(color);
            }
        }
        settings.push_back(std::move(data));
    }
    return SkinsSettings(std::move(settings));
}

// Entries for the same plane are all kept by Parse, but the first one wins here. The pointer
// refers into _settings, so it must not outlive this object.
const SkinData* SkinsSettings::GetDataByPlane(PlaneType plane) const {
    for (const SkinData& data : _settings)
        if (data.Plane == plane) return &data;
    return nullptr;
}

}  // namespace Skivra
