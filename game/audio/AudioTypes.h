#pragma once

namespace Skivra {

// Registers the sound components with the engine's registry.
void RegisterAudioTypes();

}  // namespace Skivra
