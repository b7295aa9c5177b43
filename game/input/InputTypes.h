#pragma once

namespace Skivra {

// Registers the input folder's components and records.
void RegisterInputTypes();

}  // namespace Skivra
