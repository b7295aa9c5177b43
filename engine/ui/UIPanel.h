#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

// Groups the widgets below it: they are drawn in the panel's depth order (a panel of depth 2
// is drawn over one of depth 1, whatever their widgets' depths), take its alpha, and, when it
// clips, show only what falls inside its clip region. A scroll view moves its panel's object
// and shifts clipOffset the other way, so the window stays put while the content moves.
class UIPanel : public Component {
public:
    float alpha = 1;
    int depth = 0;
    bool clipping = false;
    Rect clipRegion{-100, -100, 200, 200};  // in the panel's local units
    Vector2 clipOffset{0, 0};

    // The clip rectangle in the panel's local units, offset included.
    Rect finalClipRegion() const {
        return {clipRegion.x + clipOffset.x, clipRegion.y + clipOffset.y, clipRegion.width,
                clipRegion.height};
    }
    // Whether a world point is inside the clip region (always true when it does not clip).
    bool IsVisible(Vector3 world) const;

    static void Register();
};

// Fades, locks or lets through the interface below it: alpha multiplies every widget's
// alpha, a group that is not interactable keeps its buttons from reacting (they still stop the
// pointer), and one that does not block raycasts lets the pointer pass through to what lies
// beneath. Groups nest: all of them count.
class UICanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether every active group on or above go lets it react / stop the pointer.
    static bool IsInteractable(const GameObject& go);
    static bool BlocksRaycasts(const GameObject& go);

    static void Register();
};

}  // namespace engine
