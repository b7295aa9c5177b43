#pragma once

namespace Skivra {

// Registers the plane's components. Safe to call more than once.
void RegisterPlaneTypes();

}  // namespace Skivra
