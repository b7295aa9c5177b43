/*
 * Finds where the selection goes when a direction is pressed, and keeps track of which stop has
 * it. The selection itself is held by UICamera as one object, so Select, isSelected and current
 * only write or read it there. A direction first tries the target set by hand, and then, if the
 * constraint allows, a search over the other stops in the world.
 */
#include "engine/ui/UIKeyNavigation.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Shared by all stops and changed only by OnEnable and OnDisable, so a subclass that overrides
// either must call the base version or anyEnabled goes wrong.
int UIKeyNavigation::_enabledCount = 0;

namespace {

// A stop without a collider can still be selected; one whose collider is disabled cannot.
bool CanBeSelected(const UIKeyNavigation& nav) {
    if (!nav.isActiveAndEnabled()) return false;
    const UICollider* c = nav.GetComponent<UICollider>();
    return !c || c->enabled();
}

}  // namespace

Vector3 UIKeyNavigation::center() const {
    const Transform& t = transform();
    // The collider wins over the widget when the object has both. Using the middle of the box
    // keeps distances independent of where the object's origin sits.
    if (const UICollider* c = GetComponent<UICollider>()) {
        const Vector2 m = c->localBox().center();
        return t.TransformPoint({m.x, m.y, 0});
    }
    if (const UIWidget* w = GetComponent<UIWidget>()) {
        const Vector2 m = w->localRect().center();
        return t.TransformPoint({m.x, m.y, 0});
    }
    return t.position();
}

GameObject* UIKeyNavigation::Target(const Handle<GameObject>& explicitTarget,
                                    Vector2 direction) const {
    // A target set by hand wins under every constraint and needs only to be active. An inactive
    // one is passed over, and the search below may take its place.
    if (GameObject* go = explicitTarget.get(); go && go->activeInHierarchy()) return go;
    if (constraint == Constraint::Explicit) return nullptr;
    const bool vertical = direction.y != 0;
    if (constraint == Constraint::Vertical && !vertical) return nullptr;
    if (constraint == Constraint::Horizontal && vertical) return nullptr;
    return FindInDirection(direction);
}

GameObject* UIKeyNavigation::GetTarget(Vector2 direction) const {
    // Vertical is tested first, so a diagonal such as (1, 1) counts as up.
    if (direction.y > 0) return GetUp();
    if (direction.y < 0) return GetDown();
    if (direction.x < 0) return GetLeft();
    if (direction.x > 0) return GetRight();
    return nullptr;
}

GameObject* UIKeyNavigation::FindInDirection(Vector2 direction) const {
    const Vector2 pressed = direction.normalized();
    if (pressed.sqrMagnitude() == 0) return nullptr;
    const Vector3 from = center();
    const float angle = DetectionAngle();
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (UIKeyNavigation* other : FindObjectsOfType<UIKeyNavigation>()) {
        if (other == this || !CanBeSelected(*other)) continue;
        const Vector2 way = (other->center() - from).xy();
        const float distance = way.sqrMagnitude();
        // A stop at the very same point has no direction to compare with, so it is skipped.
        if (distance <= 0) continue;
        // With the default 0.707 and right pressed, a stop at offset (100, 50) has cosine 0.894
        // and counts; one at (50, 100) has 0.447 and does not.
        if (Vector2::Dot(way.normalized(), pressed) < angle) continue;
        // Squared distances order the same way as real ones. On a tie the stop found first stays.
        if (!best || distance < bestDistance) {
            best = &other->gameObject();
            bestDistance = distance;
        }
    }
    return best;
}

void UIKeyNavigation::Select() {
    UICamera::SetControllerNavigationObject(&gameObject());
}

bool UIKeyNavigation::isSelected() const {
    return UICamera::controllerNavigationObject() == &gameObject();
}

UIKeyNavigation* UIKeyNavigation::current() {
    GameObject* go = UICamera::controllerNavigationObject();
    return go ? go->GetComponent<UIKeyNavigation>() : nullptr;
}

void UIKeyNavigation::OnDisable() {
    --_enabledCount;
}

void UIKeyNavigation::OnEnable() {
    ++_enabledCount;
    if (!startsSelected) return;
    const UIKeyNavigation* now = current();
    // The selection is also taken over when the selected object has no UIKeyNavigation or its stop
    // can no longer be selected.
    if (!now || !CanBeSelected(*now)) Select();
}

void UIKeyNavigation::Register() {
    Registry::Enum<UIKeyNavigation::Constraint>(
        "NavigationConstraint", {{"None", UIKeyNavigation::Constraint::None},
                                 {"Vertical", UIKeyNavigation::Constraint::Vertical},
                                 {"Horizontal", UIKeyNavigation::Constraint::Horizontal},
                                 {"Explicit", UIKeyNavigation::Constraint::Explicit}});
    Registry::Register<UIKeyNavigation>("UIKeyNavigation", [](Fields<UIKeyNavigation>& f) {
        f.Field("onUp", &UIKeyNavigation::onUp);
        f.Field("onDown", &UIKeyNavigation::onDown);
        f.Field("onLeft", &UIKeyNavigation::onLeft);
        f.Field("onRight", &UIKeyNavigation::onRight);
        f.Field("onClick", &UIKeyNavigation::onClick);
        f.Field("startsSelected", &UIKeyNavigation::startsSelected);
        f.Field("constraint", &UIKeyNavigation::constraint);
    });
}

}  // namespace engine
