#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {

// Makes its object a stop of keyboard and gamepad navigation. Pressing a direction while it is
// selected goes to the target set for that direction when there is one and it is active;
// otherwise (unless the constraint forbids it) to the nearest other stop that lies in that
// direction: a stop counts when the cosine of the angle between the pressed direction and the
// way to it is at least DetectionAngle() (0.707, 45 degrees either side; a subclass may widen
// it). Confirming on it clicks it and then moves the selection to onClick when that is set.
// A stop that starts selected takes the selection when it is enabled and nothing else has it.
// Switching navigation off and on means enabling and disabling these, and their colliders.
class UIKeyNavigation : public Component {
public:
    enum class Constraint { None, Vertical, Horizontal, Explicit };

    Handle<GameObject> onUp;
    Handle<GameObject> onDown;
    Handle<GameObject> onLeft;
    Handle<GameObject> onRight;
    Handle<GameObject> onClick;
    bool startsSelected = false;
    Constraint constraint = Constraint::None;

    virtual float DetectionAngle() const { return 0.707f; }

    // Where a press of the direction leads from here, or null.
    GameObject* GetUp() const { return Target(onUp, {0, 1}); }
    GameObject* GetDown() const { return Target(onDown, {0, -1}); }
    GameObject* GetLeft() const { return Target(onLeft, {-1, 0}); }
    GameObject* GetRight() const { return Target(onRight, {1, 0}); }
    GameObject* GetTarget(Vector2 direction) const;
    // The nearest other stop in the direction, within the detection angle; null when none.
    GameObject* FindInDirection(Vector2 direction) const;

    // Makes this the selected stop.
    void Select();
    bool isSelected() const;
    // The stop of the current controller navigation object, or null.
    static UIKeyNavigation* current();

    // The point navigation measures from: the middle of its collider or widget, in the world.
    Vector3 center() const;

    // Whether any stop is enabled now (cheap: no walk over the world).
    static bool anyEnabled() { return _enabledCount > 0; }

    void OnEnable() override;
    void OnDisable() override;

    static void Register();

private:
    static int _enabledCount;
    GameObject* Target(const Handle<GameObject>& explicitTarget, Vector2 direction) const;
};

}  // namespace engine
