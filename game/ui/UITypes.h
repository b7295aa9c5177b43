#pragma once

namespace Skivra {

// Registers the interface's components and lets the level open its dialogs. Safe to call
// more than once.
void RegisterUITypes();

}  // namespace Skivra
