/*
 * Schedules the object's destruction once, in Start, with a fixed or a random delay.
 */
#include "game/foundation/DestroyTimer.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace Skivra {

void DestroyTimer::Start() {
    // The random value replaces Delay, even one that Activate has just set.
    if (UseRandomDelay) Delay = engine::Random::Range(RandomDelayRange.x, RandomDelayRange.y);
    engine::Destroy(&gameObject(), Delay);
}

void DestroyTimer::Register() {
    engine::Registry::Register<DestroyTimer>("DestroyTimer", [](engine::Fields<DestroyTimer>& f) {
        f.Field("Delay", &DestroyTimer::Delay);
        f.Field("UseRandomDelay", &DestroyTimer::UseRandomDelay);
        f.Field("RandomDelayRange", &DestroyTimer::RandomDelayRange);
        // SetEnabled is overloaded, so the cast is needed to select the version without arguments.
        f.Message("SetEnabled", static_cast<void (DestroyTimer::*)()>(&DestroyTimer::SetEnabled));
        f.Message("Activate", &DestroyTimer::Activate);
    });
}

}  // namespace Skivra
