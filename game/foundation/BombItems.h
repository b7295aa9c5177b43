#pragma once

#include "game/foundation/GameEnums.h"

namespace Skivra {

// The bomb kind a bomb item (a shop slot, a pickup) holds: Bomb4 is the premium bomb, and an
// item that is no bomb counts as the heavy one.
constexpr BombType BombOf(ConsumableType item) {
    switch (item) {
        case ConsumableType::Bomb2:
            return BombType::Bomb2;
        case ConsumableType::Bomb3:
            return BombType::Bomb3;
        case ConsumableType::Bomb4:
            return BombType::BombPremium;
        default:
            return BombType::Bomb1;
    }
}

// The item that holds a counted bomb kind (the base bomb, never sold, as the heavy one's).
constexpr ConsumableType ItemOf(BombType bomb) {
    switch (bomb) {
        case BombType::Bomb2:
            return ConsumableType::Bomb2;
        case BombType::Bomb3:
            return ConsumableType::Bomb3;
        case BombType::BombPremium:
            return ConsumableType::Bomb4;
        default:
            return ConsumableType::Bomb1;
    }
}

}  // namespace Skivra
