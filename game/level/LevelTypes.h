#pragma once

namespace Skivra {

// Registers the level runtime's components and records. Safe to call more than once.
void RegisterLevelTypes();

}  // namespace Skivra
