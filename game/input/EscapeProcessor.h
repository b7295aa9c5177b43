#pragma once

#include <array>

#include "engine/input/KeyCode.h"
#include "game/input/InputEventProcessor.h"

namespace Skivra {

// The back key: Escape (where the touch platform's back key arrives too) and gamepad Start.
inline constexpr std::array<engine::KeyCode, 2> BackKeys{engine::KeyCode::Escape,
                                                         engine::KeyCode::JoystickButton7};

// One press of the back key closes every open closable of the loaded scenes, not only the
// topmost: each active, enabled component that implements IEscClosable, in search order.
class EscapeProcessor : public BrimoLib::InputTools::InputEventProcessor {
public:
    explicit EscapeProcessor(const BrimoLib::InputTools::IInputDispatcher& inputer)
        : InputEventProcessor(inputer) {}

protected:
    void Handle(std::span<const QueuedEvent> evs) override;

private:
    std::array<engine::KeyCode, 2> _keyMap = BackKeys;
};

}  // namespace Skivra
