#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

// Where something is drawn on the screen, told by a component of its object (the
// interface's widgets tell it), so an on-screen control sits where it is drawn at every window
// size and follows the interface's fading.
class IScreenPlacement {
public:
    virtual ~IScreenPlacement() = default;
    // The rectangle it covers, in screen pixels from the bottom left; false while it is not
    // drawn (inactive, disabled, or nothing draws its layer).
    virtual bool ScreenRectangle(Rect& rect) const = 0;
    // A screen point in the local units of the object's parent (the object's own local units
    // for a top-level object); false when nothing draws it.
    virtual bool ScreenToParentLocal(Vector2 screenPoint, Vector2& local) const = 0;
    // Whether it takes pointers now (an interface group that is faded out or not
    // interactable says no).
    virtual bool TakesPointers() const = 0;
};

}  // namespace engine
