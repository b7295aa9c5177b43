#pragma once

#include <string>
#include <string_view>

namespace engine {

// The names of the 32 object layers. Layers 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI" are built in; the physics module names the
// game's own layers from its configuration. Templates give a layer by name or number.
class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 if no layer has that name
    static std::string LayerToName(int layer);      // "" if unnamed or out of range
    static void SetName(int layer, std::string name);
    static void Reset();  // back to the built-in names
};

}  // namespace engine
