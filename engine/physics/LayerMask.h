#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace engine {

// A set of physics layers, one bit per layer (bit i = layer i). Names come from the project's
// physics settings (assets/config/physics.json).
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // NOLINT: masks mix with ints
    constexpr operator std::uint32_t() const { return value; }

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((value >> layer) & 1u);
    }

    // The mask of the named layers; a name no layer has is logged and left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // The index of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none.
    static std::string LayerToName(int layer);

    // Template data: a number (the bits), a layer name, or a list of layer names.
    // Returns false and says why in `error` for anything else.
    static bool FromJson(const Json& j, LayerMask& out, std::string& error);
};

// Lets components and records hold LayerMask fields: "HitMask": ["Enemy", "Building"].
template <>
struct FieldCodec<LayerMask> {
    static bool Read(const Json& j, LayerMask& out, FieldContext& ctx) {
        std::string error;
        return LayerMask::FromJson(j, out, error) || ctx.Fail(error);
    }
};

}  // namespace engine
