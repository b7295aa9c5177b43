/*
 * Turns pointer movement, or a position set by a follower, into a clamped knob offset and a
 * control value. Both ways go through MoveBy and measure from the rest position taken in Start, so
 * Start must come first.
 */
#include "game/input/OnScreenStickCustom.h"

#include "engine/core/Reflection.h"

namespace Skivra {

using engine::Vector2;
using engine::Vector3;

void OnScreenStickCustom::Register() {
    engine::Registry::Register<OnScreenStickCustom>(
        "OnScreenStickCustom", [](engine::Fields<OnScreenStickCustom>& f) {
            f.Field("m_MovementRange", &OnScreenStickCustom::m_MovementRange);
            f.Field("m_ControlPath", &OnScreenStickCustom::ControlPath);
            f.Field("Pivot", &OnScreenStickCustom::Pivot);
            f.Field("PixelsPerUnit", &OnScreenStickCustom::PixelsPerUnit);
            f.Field("Order", &OnScreenStickCustom::Order);
        });
}

void OnScreenStickCustom::Start() {
    m_StartPos = transform().localPosition();
}

void OnScreenStickCustom::OnPointerDown(const engine::PointerEvent& e) {
    m_PointerDownPos = ScreenToLocal(e.position);
}

void OnScreenStickCustom::OnDrag(const engine::PointerEvent& e) {
    // Measured from the press point, so the knob does not jump to the finger when the press is off
    // centre.
    MoveBy(ScreenToLocal(e.position) - m_PointerDownPos);
}

void OnScreenStickCustom::OnPointerUp(const engine::PointerEvent&) {
    transform().SetLocalPosition(m_StartPos);
    SendValueToControl(Vector2());
}

void OnScreenStickCustom::TrackCurrentPosition() {
    MoveBy((transform().localPosition() - m_StartPos).xy());
}

void OnScreenStickCustom::ResetControlPos() {
    SendValueToControl(Vector2());
}

// With a range of 50, a travel of (60, 80) is clamped to (30, 40) and written as (0.6, 0.8). A
// range of zero or less counts as 1, which avoids a division by zero.
void OnScreenStickCustom::MoveBy(Vector2 d) {
    const float range = m_MovementRange > 0 ? m_MovementRange : 1.0f;
    d = Vector2::ClampMagnitude(d, range);
    transform().SetLocalPosition(m_StartPos + Vector3(d.x, d.y, 0));
    SendValueToControl(d / range);
}

}  // namespace Skivra
