#pragma once

namespace engine {

// Registers the tween module's enumerations (EaseType, by the names Ease::Name gives) with the
// reflection registry, so templates may name eases.
void RegisterTweenTypes();

}  // namespace engine
