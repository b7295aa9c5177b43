/*
 * Calls Dispose once Delay seconds have passed, in a coroutine started at each enabling.
 */
#include "game/foundation/DeactivationTimer.h"

namespace Skivra {

void DeactivationTimer::OnEnable() {
    StartRoutine(DisposeAfterDelayRoutined());
}

engine::Routine DeactivationTimer::DisposeAfterDelayRoutined() {
    co_await engine::Wait::Seconds(Delay);
    Dispose();
}

}  // namespace Skivra
