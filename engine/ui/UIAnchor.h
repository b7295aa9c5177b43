#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {

class UIWidget;

enum class AnchorSide {
    BottomLeft,
    Left,
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    Center
};

// Pins its object to a point of the screen (or of a container widget): a side or corner, moved
// by relativeOffset (fractions of the screen's size) and pixelOffset (UI units). It places the
// object every frame while enabled, so a panel stays at the screen edge whatever the window's
// shape; switch it off to move the object by other means (a shake), and on again to pin it
// back. runOnlyOnce places it at the first frame and then switches itself off.
class UIAnchor : public Component {
public:
    AnchorSide side = AnchorSide::Center;
    Vector2 relativeOffset{0, 0};
    Vector2 pixelOffset{0, 0};
    bool runOnlyOnce = false;
    Handle<UIWidget> container;

    // Places the object now.
    void Apply();

    void Update() override;

    static void Register();
};

}  // namespace engine
