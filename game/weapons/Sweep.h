#pragma once

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Skivra {

// Fast shots and falling bombs cover more ground in one physics step than a thin target or
// the ground is thick, and triggers are not swept by the physics engine. Each step, before it
// moves, a shot looks along the path it is about to take: the closest collider there that its
// layer meets, or an empty hit when the way is clear. Targets are seen where the latest
// physics step left them, which is where the coming step starts them.
engine::RaycastHit2D SweepAhead(const engine::Rigidbody2D& body);

}  // namespace Skivra
