#include "game/foundation/DetachDelayed.h"

namespace Skivra {

void DetachDelayed::Start() {
    StartRoutine(DetachRoutined());
}

engine::Routine DetachDelayed::DetachRoutined() {
    co_await engine::Wait::Seconds(Delay);
    transform().SetParent(nullptr);
}

}  // namespace Skivra
