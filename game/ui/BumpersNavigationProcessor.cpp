/*
 * Maps two gamepad buttons to caller-supplied actions and runs at most one of them for each batch
 * of events. The derived processor adds a condition to IsActive and leaves the handling alone.
 */
#include "game/ui/BumpersNavigationProcessor.h"

#include "engine/core/World.h"
#include "game/ui/PaymentConfirmationPanelView.h"
#include "game/ui/YesNoDialogView.h"

namespace UI::MainMenu::Shop {

BumpersNavigationProcessor::BumpersNavigationProcessor(
    const BrimoLib::InputTools::IInputDispatcher& inputer, std::function<void()> onLeft,
    std::function<void()> onRight)
    : InputEventProcessor(inputer) {
    _keyMap.emplace(engine::KeyCode::JoystickButton4, std::move(onLeft));
    _keyMap.emplace(engine::KeyCode::JoystickButton5, std::move(onRight));
}

void BumpersNavigationProcessor::Handle(std::span<const QueuedEvent> evs) {
    for (const auto& keyDown : GetKeysDown(evs)) {
        auto action = _keyMap.find(keyDown.Key);
        // Unmapped keys are skipped, but a mapped key ends the scan even if its action is empty.
        if (action == _keyMap.end()) continue;
        // The action may dispose this processor: nothing of it is used afterwards.
        if (action->second) action->second();
        return;
    }
}

bool PlanesNavigationProcessor::IsActive() const {
    // The base test comes first, so the scene is searched for dialogs only when the processor
    // would otherwise be active.
    return BumpersNavigationProcessor::IsActive() &&
           !engine::FindObjectOfType<Skivra::UI::YesNoDialogView>() &&
           !engine::FindObjectOfType<Skivra::UI::PaymentConfirmationPanelView>();
}

}  // namespace UI::MainMenu::Shop
