/*
 * Keeps a value from 0 to 1 and shows it as the visible part of a foreground widget and the
 * position of a thumb. Set is the way in: it snaps the value, stores it, updates the picture and
 * then runs onChange if needed. A slider works in the opposite direction, turning the pointer's
 * world position into a value through ValueAt, which mirrors the mapping ForceUpdate uses for the
 * thumb.
 */
#include "engine/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace engine {

UIProgressBar* UIProgressBar::_current = nullptr;

float UIProgressBar::Snap(float v) const {
    if (!(v >= 0)) v = 0;  // NaN too
    v = std::min(v, 1.0f);
    if (numberOfSteps > 1) {
        // Five steps leave four intervals: 0.6 becomes round(2.4) / 4 = 0.5. Both ends, 0 and 1,
        // can be reached.
        const float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void UIProgressBar::Set(float v, bool notify) {
    v = Snap(v);
    // Compared after snapping, so moving within one step does not run onChange.
    const bool changed = v != _value;
    _value = v;
    // Runs even for an unchanged value, and before onChange, so handlers find the picture up to
    // date.
    ForceUpdate();
    if (!changed || !notify) return;
    // A handler may set another bar, which nests this code; restoring the previous pointer gives
    // the outer handlers their own bar back.
    UIProgressBar* previous = _current;
    _current = this;
    onChange.Execute();
    _current = previous;
}

void UIProgressBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget.get();
    if (fg) {
        switch (fillDirection) {
            case FillDirection::LeftToRight:
                fg->drawRegion = {0, 0, _value, 1};
                break;
            case FillDirection::RightToLeft:
                // The region is anchored at the side the bar grows from: 0.25 from right to left
                // shows x from 0.75 to 1.
                fg->drawRegion = {1 - _value, 0, _value, 1};
                break;
            case FillDirection::BottomToTop:
                fg->drawRegion = {0, 0, 1, _value};
                break;
            case FillDirection::TopToBottom:
                fg->drawRegion = {0, 1 - _value, 1, _value};
                break;
        }
    }
    Transform* t = thumb.get();
    // The thumb is placed along the foreground's rectangle, so without a foreground it stays where
    // it is.
    if (!fg || !t) return;
    const Rect r = fg->localRect();
    Vector2 at;
    switch (fillDirection) {
        case FillDirection::LeftToRight:
            at = {r.xMin() + r.width * _value, r.center().y};
            break;
        case FillDirection::RightToLeft:
            at = {r.xMax() - r.width * _value, r.center().y};
            break;
        case FillDirection::BottomToTop:
            at = {r.center().x, r.yMin() + r.height * _value};
            break;
        case FillDirection::TopToBottom:
            at = {r.center().x, r.yMax() - r.height * _value};
            break;
    }
    const Vector3 world = fg->transform().TransformPoint({at.x, at.y, 0});
    // Only x and y follow the bar; the thumb keeps its own world z.
    Vector3 p = t->position();
    p.x = world.x;
    p.y = world.y;
    t->SetPosition(p);
}

float UIProgressBar::ValueAt(Vector3 world) const {
    const UIWidget* fg = foregroundWidget.get();
    if (!fg) return _value;
    const Rect r = fg->localRect();
    const Vector3 local = fg->transform().InverseTransformPoint(world);
    // Not clamped here: a point 50 units left of a bar 200 wide gives -0.25. A rectangle without
    // width gives 0 instead of dividing by zero.
    const float across = r.width > 0 ? (local.x - r.xMin()) / r.width : 0;
    const float up = r.height > 0 ? (local.y - r.yMin()) / r.height : 0;
    switch (fillDirection) {
        case FillDirection::LeftToRight:
            return across;
        case FillDirection::RightToLeft:
            return 1 - across;
        case FillDirection::BottomToTop:
            return up;
        case FillDirection::TopToBottom:
            return 1 - up;
    }
    return across;
}

void UISlider::OnPress(bool isDown) {
    if (isDown) SetValue(ValueAt(UICamera::lastWorldPosition()));
}

void UISlider::OnDrag(Vector2 delta) {
    (void)delta;
    // Reads the pointer's position instead of adding up deltas, so snapping cannot make the thumb
    // drift away from the pointer.
    SetValue(ValueAt(UICamera::lastWorldPosition()));
}

void UIProgressBar::Register() {
    Registry::Enum<FillDirection>("FillDirection", {{"LeftToRight", FillDirection::LeftToRight},
                                                    {"RightToLeft", FillDirection::RightToLeft},
                                                    {"BottomToTop", FillDirection::BottomToTop},
                                                    {"TopToBottom", FillDirection::TopToBottom}});
    Registry::Register<UIProgressBar>("UIProgressBar", [](Fields<UIProgressBar>& f) {
        // Bound to the stored member directly, so a value filled in through this field does not
        // pass through Set.
        f.Field("value", &UIProgressBar::_value);
        f.Field("foregroundWidget", &UIProgressBar::foregroundWidget);
        f.Field("thumb", &UIProgressBar::thumb);
        f.Field("fillDirection", &UIProgressBar::fillDirection);
        f.Field("numberOfSteps", &UIProgressBar::numberOfSteps);
        f.Field("onChange", &UIProgressBar::onChange);
    });
}

void UISlider::Register() {
    Registry::Register<UISlider>("UISlider",
                                 [](Fields<UISlider>& f) { f.Inherit<UIProgressBar>(); });
}

}  // namespace engine
