#pragma once

#include <functional>
#include <map>

#include "engine/input/KeyCode.h"
#include "game/input/InputEventProcessor.h"

namespace UI::MainMenu::Shop {

// The gamepad's bumpers as left and right: the hangar's plane strip and the shop's plane pages.
// The first mapped key that went down in a frame runs its action.
class BumpersNavigationProcessor : public BrimoLib::InputTools::InputEventProcessor {
public:
    BumpersNavigationProcessor(const BrimoLib::InputTools::IInputDispatcher& inputer,
                               std::function<void()> onLeft, std::function<void()> onRight);

protected:
    void Handle(std::span<const QueuedEvent> evs) override;

private:
    std::map<engine::KeyCode, std::function<void()>> _keyMap;
};

// The shop's plane pages: the bumpers scroll them only while no message or payment dialog is
// open over the shop.
class PlanesNavigationProcessor : public BumpersNavigationProcessor {
public:
    using BumpersNavigationProcessor::BumpersNavigationProcessor;

    bool IsActive() const override;
};

}  // namespace UI::MainMenu::Shop
