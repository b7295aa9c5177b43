#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector.h"

namespace engine {

// The project's physics configuration: gravity, the 32 layer names and which layers meet.
// Box2D's 16 category bits cannot hold 32 layers, so the world filters pairs with this matrix.
class PhysicsSettings {
public:
    static constexpr int LayerCount = 32;

    // Every layer meets every layer; only "Default" (0) has a name. Used when no file is given.
    PhysicsSettings();

    // Reads the settings from JSON text of the form
    //   { "gravity": [0, -9.81], "layers": { "Default": 0, "Player": 8, ... },
    //     "collisions": { "Player": ["Enemy", "Ground"], ... } }
    // With "collisions" present only the listed pairs meet (a pair listed under either layer
    // counts for both). Faulty entries are logged (naming `source`) and skipped.
    static PhysicsSettings FromJson(const nlohmann::ordered_json& root, std::string_view source);
    // Reads a file; an unreadable or malformed file logs one error and gives the defaults.
    static PhysicsSettings Load(const std::string& path);
    // The game's settings, read once from assets/config/physics.json.
    static const PhysicsSettings& Project();

    Vector2 gravity{0, -9.81f};

    bool Collides(int layerA, int layerB) const;
    void SetCollides(int layerA, int layerB, bool collide);
    std::uint32_t CollisionMask(int layer) const;

    // -1 for a name no layer has.
    int NameToLayer(std::string_view name) const;
    // "" for an unnamed layer or an index outside 0..31.
    const std::string& LayerToName(int layer) const;
    void SetLayerName(int layer, std::string name);
    // Gives the engine's layer table (Layers) these names, so templates can name layers.
    void NameLayers() const;

    static bool IsLayer(int layer) { return layer >= 0 && layer < LayerCount; }

private:
    std::array<std::string, LayerCount> _names;
    std::array<std::uint32_t, LayerCount> _masks;
};

}  // namespace engine
