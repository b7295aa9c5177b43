/*
 * Holds the layer names and a 32 by 32 collision matrix, one bit mask per layer, and fills them
 * from JSON. Load reads and parses the file, then hands the tree to FromJson, which starts from
 * the defaults and overwrites only the sections it finds. A faulty entry costs that entry, whereas
 * an unreadable file or a root that is no object gives plain defaults. The matrix is kept
 * symmetric by SetCollides, and lookups rely on that by reading a single row.
 */
#include "engine/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::ordered_json;

namespace {
// The settings are two levels deep.
constexpr int kMaxDepth = 16;
}  // namespace

PhysicsSettings::PhysicsSettings() {
    // The array has no initializer of its own, so its values would be indeterminate without this.
    _masks.fill(0xFFFFFFFFu);
    _names[0] = "Default";
}

bool PhysicsSettings::Collides(int layerA, int layerB) const {
    // The range test also guards the shift below, which is undefined for counts outside 0..31.
    if (!IsLayer(layerA) || !IsLayer(layerB)) return false;
    return (_masks[layerA] >> layerB) & 1u;
}

// Writes both halves of the pair, so that Collides gives the same answer in either order. Joining
// 8 and 9 sets bit 9 in row 8 and bit 8 in row 9; for a layer with itself both lines touch the
// same bit.
void PhysicsSettings::SetCollides(int layerA, int layerB, bool collide) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) return;
    if (collide) {
        _masks[layerA] |= 1u << layerB;
        _masks[layerB] |= 1u << layerA;
    } else {
        _masks[layerA] &= ~(1u << layerB);
        _masks[layerB] &= ~(1u << layerA);
    }
}

std::uint32_t PhysicsSettings::CollisionMask(int layer) const {
    return IsLayer(layer) ? _masks[layer] : 0u;
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i) {
        if (_names[i] == name) return i;
    }
    return -1;
}

const std::string& PhysicsSettings::LayerToName(int layer) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return IsLayer(layer) ? _names[layer] : none;
}

void PhysicsSettings::SetLayerName(int layer, std::string name) {
    if (IsLayer(layer)) _names[layer] = std::move(name);
}

// Reads "layers" before "collisions", because the collision lists are resolved through the names
// just stored. The order of the sections in the file does not matter.
PhysicsSettings PhysicsSettings::FromJson(const ordered_json& root, std::string_view source) {
    PhysicsSettings s;
    const std::string where(source);
    if (!root.is_object()) {
        Log::Error(where + ": physics settings must be a JSON object");
        return s;
    }

    if (auto g = root.find("gravity"); g != root.end()) {
        if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number()) {
            s.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
        } else {
            Log::Error(where + ": \"gravity\" must be two numbers");
        }
    }

    if (auto layers = root.find("layers"); layers != root.end()) {
        if (!layers->is_object()) {
            Log::Error(where + ": \"layers\" must map names to indices 0..31");
        } else {
            // A "layers" section replaces the default names as well: layer 0 is called "Default"
            // only if the section says so.
            s._names.fill("");
            for (const auto& [name, index] : layers->items()) {
                // The type is tested first, as get<int>() throws on a string. The branches after
                // this one may index _names without another check.
                if (!index.is_number_integer() || !IsLayer(index.get<int>())) {
                    Log::Error(where + ": layer \"" + name + "\" needs an index 0..31");
                } else if (name.empty()) {
                    // The first entry keeps the layer: with "A": 3 followed by "B": 3, layer 3
                    // stays "A".
                    Log::Error(where + ": a layer needs a name");
                } else if (!s._names[index.get<int>()].empty()) {
                    Log::Error(where + ": layer " + std::to_string(index.get<int>()) +
                               " is named twice");
                } else if (s.NameToLayer(name) >= 0) {
                    Log::Error(where + ": layer \"" + name + "\" is listed twice");
                } else {
                    s._names[index.get<int>()] = name;
                }
            }
        }
    }

    if (auto collisions = root.find("collisions"); collisions != root.end()) {
        if (!collisions->is_object()) {
            Log::Error(where + ": \"collisions\" must map layer names to lists of layer names");
        } else {
            // Starts from no collisions at all, so a layer meets itself only when it is listed
            // under its own name, and an empty object leaves nothing colliding.
            s._masks.fill(0);
            for (const auto& [name, others] : collisions->items()) {
                const int a = s.NameToLayer(name);
                if (a < 0) {
                    Log::Error(where + ": collisions name an unknown layer \"" + name + "\"");
                    continue;
                }
                if (!others.is_array()) {
                    Log::Error(where + ": collisions of \"" + name + "\" must be a list");
                    continue;
                }
                for (const auto& other : others) {
                    // An entry that is not a string becomes -1 and shares the error path of an
                    // unknown name.
                    const int b = other.is_string() ? s.NameToLayer(other.get<std::string>()) : -1;
                    if (b < 0) {
                        Log::Error(where + ": collisions of \"" + name +
                                   "\" name an unknown layer " + JsonExcerpt(other));
                        continue;
                    }
                    s.SetCollides(a, b, true);
                }
            }
        }
    }
    return s;
}

PhysicsSettings PhysicsSettings::Load(const std::string& path) {
    const TextReadResult read = Files::ReadAllText(path);
    if (!read.ok()) {
        Log::Error("Cannot read physics settings " + path);
        return PhysicsSettings();
    }
    std::string problem;
    const std::optional<ordered_json> root =
        ParseJsonText<ordered_json>(read.text, kMaxDepth, &problem);
    if (!root) {
        Log::Error("Physics settings " + path + " are not valid JSON: " + problem);
        return PhysicsSettings();
    }
    return FromJson(*root, path);
}

const PhysicsSettings& PhysicsSettings::Project() {
    // Initialized on the first call and kept until the program ends, so later edits to the file
    // are not picked up.
    static const PhysicsSettings project =
        Load(std::string(SKIVRA_ASSET_DIR) + "/config/physics.json");
    return project;
}

void PhysicsSettings::NameLayers() const {
    for (int layer = 0; layer < LayerCount; ++layer) {
        const std::string& name = LayerToName(layer);
        if (!name.empty() && Layers::LayerToName(layer) != name) Layers::SetName(layer, name);
    }
}

}  // namespace engine
