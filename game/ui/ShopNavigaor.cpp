/*
 * Follows the planes section's shift signal and moves the controller selection to a fixed child of
 * the slots' container. Initialize connects a callback that captures this, and Dispose disconnects
 * it.
 */
#include "game/ui/ShopNavigaor.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "game/ui/ShopSection.h"

namespace UI::MainMenu::Shop {

ShopNavigaor::ShopNavigaor(Skivra::UI::PlanesSection& planesSection, Settings settings)
    : _planesSection(&planesSection), _settings(std::move(settings)) {}

void ShopNavigaor::Initialize() {
    if (Skivra::UI::PlanesSection* section = _planesSection.get())
        _shift = section->OnShiftSignal.Connect([this](int d) { OnPlanesListShift(d); });
}

void ShopNavigaor::OnPlanesListShift(int direction) {
    engine::Transform* container = _settings.PlanesContainer.get();
    if (!container) return;
    // Slots are found by position, so the order of the container's children matters. If there is
    // no such child, the selection stays where it was.
    engine::Transform* child =
        container->GetChild(direction > 0 ? RightPageFirstChild : LeftPageLastChild);
    if (!child) return;
    if (auto* nav = child->gameObject().GetComponent<engine::UIKeyNavigation>())
        nav->Select();
    else
        engine::UICamera::SetControllerNavigationObject(&child->gameObject());
}

void ShopNavigaor::Dispose() {
    _shift.Disconnect();
}

}  // namespace UI::MainMenu::Shop
