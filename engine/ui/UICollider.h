#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class UIWidget;

// Makes its object a target of the pointer: the UI camera hit-tests these, and the topmost one
// under the pointer gets the events. Its box is the widget's rectangle on the same object,
// or `size` around `center` when size is set (or when there is no widget).
class UICollider : public Component {
public:
    Vector2 size{0, 0};
    Vector2 center{0, 0};

    // The box in the object's local units.
    Rect localBox() const;
    bool ContainsWorldPoint(Vector3 world) const;
    // The depth order of what it covers, for picking the topmost: its widget's draw order, or
    // the highest among the widgets below it, or its panel's.
    int raycastOrder() const;

    // Every enabled collider on an active object, in the order they were enabled: what the
    // UI cameras' raycasts look through each frame, without searching every object.
    static const std::vector<UICollider*>& enabledColliders();

    void OnEnable() override;
    void OnDisable() override;

    static void Register();
};

}  // namespace engine
