#pragma once

#include <array>
#include <utility>

#include "engine/core/Handle.h"
#include "game/foundation/GameEnums.h"
#include "game/input/InputListenerBase.h"

namespace Skivra {

class CustomCursorController;

// Keyboard and mouse: the nose follows the cursor, the wheel switches bombs and five keys drop
// one kind of bomb each.
class KeyboardInputListener : public InputListenerBase {
public:
    // The cursor stays on.
    KeyboardInputListener(CustomCursorController* cursor, Skivra::Airplane& plane);

    void Update() override;
    void HandleBombs() override;
    void HandleActiveBombSwitch() override;

private:
    static constexpr std::array<std::pair<KeyEvent, BombType>, 5> _bombKeys{{
        {KeyEvent::DirectDropBombBase, BombType::BombBase},
        {KeyEvent::DirectDropBomb1, BombType::Bomb1},
        {KeyEvent::DirectDropBomb2, BombType::Bomb2},
        {KeyEvent::DirectDropBomb3, BombType::Bomb3},
        {KeyEvent::DirectDropBombPremium, BombType::BombPremium},
    }};
    engine::Handle<CustomCursorController> _cursor;
};

}  // namespace Skivra
