/*
 * Waits in a coroutine begun in Start, then clears the parent, so that destroying the former
 * parent no longer takes this object along.
 */
#include "game/foundation/DetachDelayed.h"

#include "engine/core/Reflection.h"

namespace Skivra {

void DetachDelayed::Start() {
    StartRoutine(DetachRoutined());
}

engine::Routine DetachDelayed::DetachRoutined() {
    co_await engine::Wait::Seconds(Delay);
    transform().SetParent(nullptr);
}

void DetachDelayed::Register() {
    engine::Registry::Register<DetachDelayed>(
        "DetachDelayed",
        [](engine::Fields<DetachDelayed>& f) { f.Field("Delay", &DetachDelayed::Delay); });
}

}  // namespace Skivra
