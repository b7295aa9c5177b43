#pragma once

namespace engine {

// Names the game's physics layers in the engine's layer table (templates name layers) and
// registers the rigid body and the colliders with their enumerations. Constructing a
// PhysicsSystem does it too; tools call it alone. Calls after the first only rename layers.
void RegisterPhysicsTypes();

}  // namespace engine
