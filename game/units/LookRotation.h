#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Skivra {

// Facing and aiming of unit parts. Units face left or right by the sign of their x scale; the
// parts that turn (arms, turrets, barrels) are children of that mirrored object.

// Sets direction s (+1 right, -1 left): x scale = -|x scale| * s, so a sprite drawn facing left
// faces the way it moves.
void SetFacing(engine::Transform& t, float sign);

// The local z angle that turns t so that its own direction at `shift` degrees (a barrel drawn
// pointing left has 180) points at target. Worked out in the parent's space with t's own scale
// applied, so a mirrored unit (or a mirrored part) aims the way it is drawn. For an unmirrored
// object without a parent this is atan2(target - position) - shift.
float LookRotation(const engine::Transform& t, engine::Vector2 target, float shift);

// The visible world direction of t's local direction (mirrors included), normalised.
engine::Vector2 VisibleDirection(const engine::Transform& t, engine::Vector2 localDirection);

}  // namespace Skivra
