/*
 * Moves the menu's selection and switches the key navigation components, with their colliders, off
 * or on. The stack is static, so the command that closes a dialog finds what an earlier command
 * object stored. Each switch-off therefore needs exactly one switch-on, in reverse order.
 */
#include "game/ui/SetKeyNavigationActiveCommand.h"

#include "engine/core/World.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIKeyNavigation.h"

namespace Skivra::UI {

void SetKeyNavigationActiveCommand::Execute() {
    if (!_isActive) {
        engine::GameObject* current = engine::UICamera::hoveredObject();
        if (!current) current = engine::UICamera::controllerNavigationObject();
        if (!current) current = engine::UICamera::selectedObject();
        // Pushed even when nothing was selected: the stack's size is also the count of open
        // dialogs.
        _lastHovered.emplace_back(current);
        SetSelection(nullptr);
        EnableNavigation(false);
        return;
    }
    engine::GameObject* restored = nullptr;
    if (!_lastHovered.empty()) {
        restored = _lastHovered.back().get();
        // Popped before the emptiness test below: with two dialogs open, the first close leaves
        // one entry and navigation stays off, the second leaves none.
        _lastHovered.pop_back();
    }
    SetSelection(restored);
    // Another dialog still open keeps the screen behind it out of reach of the keys.
    if (_lastHovered.empty()) EnableNavigation(true);
}

void SetKeyNavigationActiveCommand::SetSelection(engine::GameObject* go) {
    engine::UICamera::SetCurrentControllerTarget(go);
    engine::UICamera::SetControllerNavigationObject(go);
    engine::UICamera::SetSelectedObject(go);
    engine::UICamera::SetHoveredObject(go);
}

void SetKeyNavigationActiveCommand::EnableNavigation(bool enabled) {
    engine::World* world = engine::World::Current();
    if (!world) return;
    for (engine::UIKeyNavigation* nav : world->FindObjectsOfType<engine::UIKeyNavigation>(true)) {
        nav->SetEnabled(enabled);
        if (auto* collider = nav->gameObject().GetComponent<engine::UICollider>())
            collider->SetEnabled(enabled);
    }
}

}  // namespace Skivra::UI
