#pragma once

#include "engine/core/Component.h"

namespace engine {

class Camera;

// The top of an interface: its widgets are placed in its local units (UI units, one pixel of
// the 1280 × 720 canvas each) and drawn by the UI camera that sees its layer. Screen and root
// space conversions go through the first root.
class UIRoot : public Component {
public:
    // The first active root, or null.
    static UIRoot* first();
    // The camera that sees this root's layer (the UI camera), or null.
    Camera* camera() const;

    static void Register();
};

}  // namespace engine
