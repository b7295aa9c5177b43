#pragma once

#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace engine {

// Operations on the interface's objects.
class UITools {
public:
    // Instantiates a template as the last child of parent, at its origin with no rotation and
    // unit scale, on parent's layer (every object of the copy), so the parent's UI camera
    // draws and hits it. Returns the copy.
    static GameObject* AddChild(GameObject& parent, const Template& original);
    // An empty child, set up the same way.
    static GameObject* AddChild(GameObject& parent);
    // Sets the layer of go and everything below it.
    static void SetLayerRecursively(GameObject& go, int layer);
};

}  // namespace engine
