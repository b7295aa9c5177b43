#pragma once

namespace Skivra {

// Registers the plane, its boost, bomb bay, animation and flip components.
void RegisterPlaneTypes();

}  // namespace Skivra
