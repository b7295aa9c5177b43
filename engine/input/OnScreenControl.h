#pragma once

#include <string>

#include "engine/core/Object.h"  // brings Component, in the order the core needs
#include "engine/input/Pointer.h"
#include "engine/input/ScreenPlacement.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

// A screen point in a rectangle's own units: measured from the rectangle's pivot (0 … 1 across
// each side; the centre is (0.5, 0.5)), with pixelsPerUnit screen pixels to a local unit.
Vector2 ScreenPointToLocalPoint(const Rect& screenRect, Vector2 pivot, float pixelsPerUnit,
                                Vector2 screenPoint);

// A control on the screen (a button, a stick) that turns the pointers pressing it into the
// value of a virtual control, which input actions read. Where it is comes from an
// IScreenPlacement on its object (an interface widget) when there is one, otherwise from
// ScreenRect, which whoever lays the screen out keeps up to date. While enabled it takes part
// in the input's pointer routing, and when disabled its control returns to rest.
class OnScreenControl : public Component, public PointerTarget {
public:
    std::string ControlPath;  // "<OnScreen>/Stick", "<OnScreen>/Fire", ...
    Rect ScreenRect;          // where it is without a placement, in pixels from the bottom left
    Vector2 Pivot{0.5f, 0.5f};
    float PixelsPerUnit = 1;  // screen pixels per local unit (the interface's scale)
    int Order = 0;            // controls with a higher order are hit first

    Rect pointerRect() const override;
    int pointerOrder() const override { return Order; }
    bool pointerEnabled() const override;

    void OnEnable() override;
    void OnDisable() override;

    // The screen point in the units the control measures travel in: its parent's local units
    // with a placement, otherwise its own (from the pivot, PixelsPerUnit pixels to a unit).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;

protected:
    void SendValueToControl(Vector2 value);
    void SendValueToControl(float value) { SendValueToControl(Vector2(value, 0)); }
    const IScreenPlacement* placement() const;
};

// A button: pressed (1) while a pointer that went down on it stays down.
class OnScreenButton : public OnScreenControl {
public:
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    static void Register();
};

// A stick: the pointer's travel from where it grabbed the stick, at most MovementRange local
// units, written as a value of length up to 1.
class OnScreenStick : public OnScreenControl {
public:
    float MovementRange = 50;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    // Where the knob sits relative to its rest, in local units (for drawing it).
    Vector2 knobOffset() const { return _knobOffset; }

    static void Register();

private:
    Vector2 _pointerDownPos;
    Vector2 _knobOffset;
};

}  // namespace engine
