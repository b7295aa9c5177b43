#pragma once

#include <functional>

#include "game/input/EscapeProcessor.h"

namespace Skivra {

// The back key during a level: opens the pause dialog through the dialog manager, unless the
// game is paused already (then the open dialog's own closing handles the key).
class PauseProcessor : public BrimoLib::InputTools::InputEventProcessor {
public:
    explicit PauseProcessor(const BrimoLib::InputTools::IInputDispatcher& inputer)
        : InputEventProcessor(inputer) {}

    // A level's pause key: a processor on the scene's input dispatcher, and what disposes of
    // it when the level ends. Without a dispatcher, one warning and nothing to dispose.
    static std::function<void()> CreateForLevel();

protected:
    void Handle(std::span<const QueuedEvent> evs) override;

private:
    std::array<engine::KeyCode, 2> _keyMap = BackKeys;
};

}  // namespace Skivra
