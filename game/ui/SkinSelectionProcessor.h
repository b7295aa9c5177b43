#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/input/KeyCode.h"
#include "game/input/InputEventProcessor.h"

namespace UI::MainMenu::Hangar {

// Two gamepad buttons step through the hangar's skin buttons: X to the next, Y to the one
// before, wrapping round; the callback of the skin reached runs. It starts at skin 0.
class SkinSelectionProcessor : public BrimoLib::InputTools::InputEventProcessor {
public:
    SkinSelectionProcessor(const BrimoLib::InputTools::IInputDispatcher& inputer,
                           std::vector<std::function<void()>> callbacks);

    int CurrentIdx() const { return _currentIdx; }

protected:
    void Handle(std::span<const QueuedEvent> evs) override;

private:
    std::map<engine::KeyCode, int> _keyMap{{engine::KeyCode::JoystickButton2, 1},
                                           {engine::KeyCode::JoystickButton3, -1}};
    std::vector<std::function<void()>> _callbacks;
    int _currentIdx = 0;
};

}  // namespace UI::MainMenu::Hangar
