/*
 * Turns presses on on-screen buttons and sticks into values written to a virtual control. An
 * enabled control is listed with the input's pointer router, which asks it for its rectangle and
 * then calls its handlers; these pass their value on through SendValueToControl. Disabling undoes
 * both the listing and the value.
 */
#include "engine/input/OnScreenControl.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

namespace engine {

// A rectangle at (100, 50) of 200 by 100 with pivot (0.5, 0.5) has its origin at (200, 100); at 2
// pixels per unit the point (260, 100) becomes (30, 0).
Vector2 ScreenPointToLocalPoint(const Rect& screenRect, Vector2 pivot, float pixelsPerUnit,
                                Vector2 screenPoint) {
    const Vector2 origin(screenRect.x + pivot.x * screenRect.width,
                         screenRect.y + pivot.y * screenRect.height);
    const float scale = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    return (screenPoint - origin) / scale;
}

const IScreenPlacement* OnScreenControl::placement() const {
    return GetComponent<IScreenPlacement>();
}

// With a placement, ScreenRect is ignored, and a placement that is not drawn gives a default Rect.
Rect OnScreenControl::pointerRect() const {
    const IScreenPlacement* p = placement();
    if (!p) return ScreenRect;
    Rect r;
    return p->ScreenRectangle(r) ? r : Rect();
}

bool OnScreenControl::pointerEnabled() const {
    const IScreenPlacement* p = placement();
    Rect r;
    return !p || (p->TakesPointers() && p->ScreenRectangle(r));
}

Vector2 OnScreenControl::ScreenToLocal(Vector2 screenPoint) const {
    Vector2 local;
    if (const IScreenPlacement* p = placement(); p && p->ScreenToParentLocal(screenPoint, local))
        return local;
    return ScreenPointToLocalPoint(ScreenRect, Pivot, PixelsPerUnit, screenPoint);
}

void OnScreenControl::OnEnable() {
    Input::state().pointers().Add(this);
}

// The router sends a removed target no lift, so the control has to be set back to zero here.
void OnScreenControl::OnDisable() {
    Input::state().pointers().Remove(this);
    SendValueToControl(Vector2());
}

void OnScreenControl::SendValueToControl(Vector2 value) {
    if (!ControlPath.empty()) Input::state().controls().Write(ControlPath, value);
}

void OnScreenButton::OnPointerDown(const PointerEvent&) {
    SendValueToControl(1.0f);
}

void OnScreenButton::OnPointerUp(const PointerEvent&) {
    SendValueToControl(0.0f);
}

// Only notes the grab point; no value is written until the first drag.
void OnScreenStick::OnPointerDown(const PointerEvent& e) {
    _pointerDownPos = ScreenToLocal(e.position);
}

// With a range of 50, a travel of (100, 0) is clamped to (50, 0) for the knob and written as (1,
// 0). A range of zero or less counts as 1, which avoids dividing by zero.
void OnScreenStick::OnDrag(const PointerEvent& e) {
    const float range = MovementRange > 0 ? MovementRange : 1.0f;
    const Vector2 d = Vector2::ClampMagnitude(ScreenToLocal(e.position) - _pointerDownPos, range);
    _knobOffset = d;
    SendValueToControl(d / range);
}

void OnScreenStick::OnPointerUp(const PointerEvent&) {
    _knobOffset = Vector2();
    SendValueToControl(Vector2());
}

namespace {

// A template because each component has its own Fields type; ScreenRect is not registered.
template <class T>
void ControlFields(Fields<T>& f) {
    f.Field("ControlPath", &OnScreenControl::ControlPath);
    f.Field("Pivot", &OnScreenControl::Pivot);
    f.Field("PixelsPerUnit", &OnScreenControl::PixelsPerUnit);
    f.Field("Order", &OnScreenControl::Order);
}

}  // namespace

void OnScreenButton::Register() {
    Registry::Register<OnScreenButton>("OnScreenButton",
                                       [](Fields<OnScreenButton>& f) { ControlFields(f); });
}

void OnScreenStick::Register() {
    Registry::Register<OnScreenStick>("OnScreenStick", [](Fields<OnScreenStick>& f) {
        ControlFields(f);
        f.Field("MovementRange", &OnScreenStick::MovementRange);
    });
}

}  // namespace engine
