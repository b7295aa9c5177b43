#include "game/elements/PoolTimer.h"

#include "engine/core/Reflection.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/TimerManager.h"

namespace Skivra {

void PoolTimer::OnEnable() {
    // A scene change drops every timer: an object that outlives it makes a new one.
    if (!_timer || _timer->ShouldBeDisposed)
        _timer = TimerManager::Create([this] { OnTimerFinish(); }, Delay, false, true, true, this);
    _timer->Restart();
}

void PoolTimer::OnDisable() {
    if (_timer) _timer->Stop();
}

void PoolTimer::OnDestroy() {
    if (_timer) _timer->Dispose();
}

void PoolTimer::OnTimerFinish() {
    _timer->Stop();
    PoolManager::Add(gameObject());
}

void PoolTimer::Register() {
    engine::Registry::Register<PoolTimer>(
        "PoolTimer", [](engine::Fields<PoolTimer>& f) { f.Field("Delay", &PoolTimer::Delay); });
}

}  // namespace Skivra
