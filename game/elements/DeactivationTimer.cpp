/*
 * Starts a coroutine on enabling that sleeps for the set delay and then disposes of the object.
 * The wait begins afresh with each enabling, so an object reused from the pool gets its full delay
 * again.
 */
#include "game/elements/DeactivationTimer.h"

#include "engine/core/Reflection.h"

namespace Skivra {

void DeactivationTimer::OnEnable() {
    StartRoutine(DisposeAfterDelayRoutined());
}

engine::Routine DeactivationTimer::DisposeAfterDelayRoutined() {
    co_await engine::Wait::Seconds(Delay);
    Dispose();
}

void DeactivationTimer::Register() {
    engine::Registry::Register<DeactivationTimer>("DeactivationTimer",
                                                  [](engine::Fields<DeactivationTimer>& f) {
                                                      f.Inherit<BaseObject>();
                                                      f.Field("Delay", &DeactivationTimer::Delay);
                                                  });
}

}  // namespace Skivra
