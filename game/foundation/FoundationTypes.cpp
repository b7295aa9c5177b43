#include "game/foundation/FoundationTypes.h"

#include "engine/core/Reflection.h"
#include "game/foundation/Area.h"
#include "game/foundation/CollisionProxy.h"
#include "game/foundation/Desabler.h"
#include "game/foundation/DestroyTimer.h"
#include "game/foundation/DetachDelayed.h"
#include "game/foundation/DisableOnPlatform.h"
#include "game/foundation/FixedTransform.h"
#include "game/foundation/RoutineRunner.h"
#include "game/foundation/TimerManager.h"

namespace Skivra {

using engine::Fields;
using engine::Registry;

void RegisterFoundationTypes() {
    Registry::Register<DestroyTimer>("DestroyTimer", [](Fields<DestroyTimer>& f) {
        f.Field("Delay", &DestroyTimer::Delay);
        f.Field("UseRandomDelay", &DestroyTimer::UseRandomDelay);
        f.Field("RandomDelayRange", &DestroyTimer::RandomDelayRange);
        f.Message("SetEnabled", static_cast<void (DestroyTimer::*)()>(&DestroyTimer::SetEnabled));
        f.Message("Activate", &DestroyTimer::Activate);
    });
    Registry::Register<DetachDelayed>(
        "DetachDelayed", [](Fields<DetachDelayed>& f) { f.Field("Delay", &DetachDelayed::Delay); });
    Registry::Register<CollisionProxy>("CollisionProxy");
    Registry::Record<Area>("Area", [](Fields<Area>& f) {
        f.Field("AreaCenter", &Area::AreaCenter);
        f.Field("AreaBounds", &Area::AreaBounds);
    });
    Registry::Register<Desabler>(
        "Desabler", [](Fields<Desabler>& f) { f.Message("DisableGO", &Desabler::DisableGO); });
    Registry::Enum<Platform>("Platform",
                             {{"Xbox", Platform::Xbox}, {"Standalone", Platform::Standalone}});
    Registry::Register<DisableOnPlatform>("DisableOnPlatform", [](Fields<DisableOnPlatform>& f) {
        f.Field("_platform", &DisableOnPlatform::_platform);
    });
    Registry::Register<FixedTransform>("FixedTransform", [](Fields<FixedTransform>& f) {
        f.Field("Rotation", &FixedTransform::Rotation);
        f.Field("Position", &FixedTransform::Position);
    });
    Registry::Register<BrimoLib::Coroutines::RoutineRunner>("RoutineRunner");
    Registry::Register<TimerManager>("TimerManager");
}

}  // namespace Skivra
