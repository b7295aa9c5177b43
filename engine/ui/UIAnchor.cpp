/*
 * Keeps an object at a chosen point of a world-space rectangle, either a container widget's or the
 * area its UI camera shows. Each update turns the side into a fraction of that rectangle, adds the
 * relative offset, then the scaled pixel offset, and sets the world position. The result is
 * computed from the rectangle each time, so repeated calls do not accumulate offsets.
 */
#include "engine/ui/UIAnchor.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

// Fractions run from (0, 0) at the bottom left to (1, 1) at the top right, so y grows upwards.
Vector2 SideFraction(AnchorSide side) {
    switch (side) {
        case AnchorSide::BottomLeft:
            return {0, 0};
        case AnchorSide::Left:
            return {0, 0.5f};
        case AnchorSide::TopLeft:
            return {0, 1};
        case AnchorSide::Top:
            return {0.5f, 1};
        case AnchorSide::TopRight:
            return {1, 1};
        case AnchorSide::Right:
            return {1, 0.5f};
        case AnchorSide::BottomRight:
            return {1, 0};
        case AnchorSide::Bottom:
            return {0.5f, 0};
        case AnchorSide::Center:
            return {0.5f, 0.5f};
    }
    // A value outside the enumerators pins to the centre.
    return {0.5f, 0.5f};
}

}  // namespace

void UIAnchor::Apply() {
    Transform& t = transform();
    Vector3 corner0, corner2;
    // The rectangle to pin to, in the world: the container, or what the UI camera shows.
    if (const UIWidget* w = container.get()) {
        Vector3 c[4];
        w->WorldCorners(c);
        // Two opposite corners are enough, because x and y are interpolated separately between
        // them.
        corner0 = c[0];
        corner2 = c[2];
    } else {
        // The camera is found by the object's layer, so changing the layer can change what the
        // object is pinned to. Without a camera, or with an empty view, the object stays where it
        // is.
        const Camera* cam = UICamera::FindCameraForLayer(gameObject().layer());
        if (!cam) return;
        // The view is taken at the object's own depth.
        const ViewRect view = cam->ViewAt(t.position().z);
        if (view.empty()) return;
        corner0 = {view.xMin, view.yMin, 0};
        corner2 = {view.xMax, view.yMax, 0};
    }
    // TopRight with a relativeOffset of (-0.1, 0) gives (0.9, 1); in a view from x -400 to 400
    // that is -400 + 800 * 0.9 = 320.
    const Vector2 f = SideFraction(side) + relativeOffset;
    Vector3 p = t.position();
    p.x = corner0.x + (corner2.x - corner0.x) * f.x;
    p.y = corner0.y + (corner2.y - corner0.y) * f.y;
    // Pixel offsets are UI units: scaled like the object's parent.
    const Vector3 scale = t.parent() ? t.parent()->lossyScale() : Vector3::one();
    // A pixelOffset.x of 20 under a parent with a world scale of 0.5 moves the object 10 world
    // units.
    p.x += pixelOffset.x * scale.x;
    p.y += pixelOffset.y * scale.y;
    // z is still the object's own, so anchoring never changes its depth.
    t.SetPosition(p);
}

void UIAnchor::Update() {
    Apply();
    // Enabling the component again gives one more placement.
    if (runOnlyOnce) SetEnabled(false);
}

// A side added to the enum needs an entry here and a case in SideFraction.
void UIAnchor::Register() {
    Registry::Enum<AnchorSide>("AnchorSide", {{"BottomLeft", AnchorSide::BottomLeft},
                                              {"Left", AnchorSide::Left},
                                              {"TopLeft", AnchorSide::TopLeft},
                                              {"Top", AnchorSide::Top},
                                              {"TopRight", AnchorSide::TopRight},
                                              {"Right", AnchorSide::Right},
                                              {"BottomRight", AnchorSide::BottomRight},
                                              {"Bottom", AnchorSide::Bottom},
                                              {"Center", AnchorSide::Center}});
    Registry::Register<UIAnchor>("UIAnchor", [](Fields<UIAnchor>& f) {
        f.Field("side", &UIAnchor::side);
        f.Field("relativeOffset", &UIAnchor::relativeOffset);
        f.Field("pixelOffset", &UIAnchor::pixelOffset);
        f.Field("runOnlyOnce", &UIAnchor::runOnlyOnce);
        f.Field("container", &UIAnchor::container);
    });
}

}  // namespace engine
