/*
 * Turns layer names and JSON values into 32-bit masks, looking names up in the project-wide
 * PhysicsSettings rather than in those of a running world. An unknown name is handled in two ways:
 * GetMask logs it and carries on, while FromJson gives up and passes back an error text. FromJson
 * assigns its result only on success, so a failed read leaves the caller's mask as it was.
 */
#include "engine/physics/LayerMask.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask: no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        mask.value |= 1u << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    return PhysicsSettings::Project().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return PhysicsSettings::Project().LayerToName(layer);
}

bool LayerMask::FromJson(const Json& j, LayerMask& out, std::string& error) {
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<std::int64_t>() >= 0)) {
        const auto bits = j.get<std::uint64_t>();
        // Compared in 64 bits before narrowing; otherwise 4294967296 would be cut down to 0 and
        // pass as an empty mask.
        if (bits > 0xFFFFFFFFull) {
            error = "a layer mask holds 32 bits";
            return false;
        }
        out = LayerMask(static_cast<std::uint32_t>(bits));
        return true;
    }
    if (j.is_number_integer()) {  // a negative int: the bits of a signed 32-bit mask
        const auto bits = j.get<std::int64_t>();
        if (bits < INT32_MIN) {
            error = "a layer mask holds 32 bits";
            return false;
        }
        // The bit pattern is kept: -1 becomes 0xFFFFFFFF (all layers) and -2 becomes 0xFFFFFFFE
        // (all but layer 0).
        out = LayerMask(static_cast<std::uint32_t>(static_cast<std::int32_t>(bits)));
        return true;
    }
    auto addName = [&](const Json& name, LayerMask& mask) {
        if (!name.is_string()) {
            error = "layer names must be strings";
            return false;
        }
        const int layer = NameToLayer(name.get<std::string>());
        if (layer < 0) {
            error = "no layer is named \"" + name.get<std::string>() + "\"";
            return false;
        }
        // Layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing.
        mask.value |= 1u << layer;
        return true;
    };
    LayerMask mask;
    if (j.is_string()) {
        if (!addName(j, mask)) return false;
    } else if (j.is_array()) {
        // An empty list is accepted and gives an empty mask.
        for (const auto& name : j) {
            if (!addName(name, mask)) return false;
        }
    } else {
        error = "a layer mask is a number, a layer name or a list of layer names";
        return false;
    }
    out = mask;
    return true;
}

}  // namespace engine
