/*
 * Turns key presses into steps round a ring of callbacks and runs the one it lands on.
 */
#include "game/ui/SkinSelectionProcessor.h"

namespace UI::MainMenu::Hangar {

SkinSelectionProcessor::SkinSelectionProcessor(
    const BrimoLib::InputTools::IInputDispatcher& inputer,
    std::vector<std::function<void()>> callbacks)
    : InputEventProcessor(inputer), _callbacks(std::move(callbacks)) {}

void SkinSelectionProcessor::Handle(std::span<const QueuedEvent> evs) {
    // An empty list would make the modulo below divide by zero.
    if (_callbacks.empty()) return;
    for (const auto& keyDown : GetKeysDown(evs)) {
        auto step = _keyMap.find(keyDown.Key);
        if (step == _keyMap.end()) continue;
        const int count = static_cast<int>(_callbacks.size());
        // Adding count keeps the sum from going negative: with 3 skins, -1 from 0 gives 2.
        _currentIdx = (_currentIdx + step->second + count) % count;
        if (const auto& callback = _callbacks[static_cast<std::size_t>(_currentIdx)]) callback();
        // One step per batch of events; further presses in it are dropped.
        return;
    }
}

}  // namespace UI::MainMenu::Hangar
