/*
 * Keeps the list of enabled colliders that raycasts scan, and works out each one's hit box and
 * depth order, from widgets where there are any.
 */
#include "engine/ui/UICollider.h"

#include <algorithm>
#include <climits>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {
std::vector<UICollider*>& Enabled() {
    static std::vector<UICollider*> colliders;
    return colliders;
}
}  // namespace

const std::vector<UICollider*>& UICollider::enabledColliders() {
    return Enabled();
}

void UICollider::OnEnable() {
    Enabled().push_back(this);
}

void UICollider::OnDisable() {
    std::erase(Enabled(), this);
}

Rect UICollider::localBox() const {
    // Both sides must be zero or less for the widget's rectangle to be used; a size of (40, 0)
    // counts as set and gives a box without height.
    if (size.x <= 0 && size.y <= 0) {
        if (const UIWidget* w = GetComponent<UIWidget>()) return w->localRect();
    }
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

bool UICollider::ContainsWorldPoint(Vector3 world) const {
    const Vector3 local = transform().InverseTransformPoint(world);
    return localBox().Contains(local.xy());
}

int UICollider::raycastOrder() const {
    if (const UIWidget* w = GetComponent<UIWidget>()) return w->drawOrder();
    // INT_MIN stands for no widget found among the children. Then the panel decides, depth 2
    // giving 2000, and without a panel the order is 0.
    int best = INT_MIN;
    for (const UIWidget* w : GetComponentsInChildren<UIWidget>())
        best = std::max(best, w->drawOrder());
    if (best != INT_MIN) return best;
    const UIPanel* p = gameObject().GetComponentInParent<UIPanel>(true);
    return p ? p->depth * 1000 : 0;
}

void UICollider::Register() {
    Registry::Register<UICollider>("UICollider", [](Fields<UICollider>& f) {
        f.Field("size", &UICollider::size);
        f.Field("center", &UICollider::center);
    });
}

}  // namespace engine
