#pragma once

namespace engine {

// Registers AudioSource (with AudioRolloffMode) and AudioListener with the component
// registry. The AudioSystem does it when made; tools that only load templates call it
// themselves.
void RegisterAudioTypes();

}  // namespace engine
