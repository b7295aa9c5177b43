#pragma once

namespace engine {

// Registers the types of every engine module with the reflection registry, so templates and
// scenes may name them: the sandbox components, input, physics (with the layer names of
// assets/config/physics.json), render, audio, tween and UI. The executable, the tools and the
// tests all call this one function at start-up; calls after the first do nothing.
void RegisterEngineTypes();

}  // namespace engine
