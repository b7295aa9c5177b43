#pragma once

#include "engine/input/OnScreenControl.h"
#include "engine/math/Vector.h"

namespace Skivra {

// The game's on-screen stick: the knob itself moves with the finger, at most movementRange
// units from where it rests, and writes the travel divided by the range (each component
// within -1 … 1) into its 2D control ("<OnScreen>/Stick", which the "Move" action reads).
// Positions are anchored positions: the stick's local position under its parent.
class OnScreenStickCustom : public engine::OnScreenControl {
public:
    static void Register();

    float m_MovementRange = 50;
    engine::Vector3 m_StartPos;
    engine::Vector2 m_PointerDownPos;

    float movementRange() const { return m_MovementRange; }
    void SetMovementRange(float range) { m_MovementRange = range; }

    void Start() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    // Takes the knob's current position as the stick's travel (a follower moved it).
    void TrackCurrentPosition();
    // Writes rest without moving the knob.
    void ResetControlPos();

private:
    // Moves the knob d from its rest (clamped to the range) and writes the value.
    void MoveBy(engine::Vector2 d);
};

}  // namespace Skivra
