/*
 * Slides a progress bar between two values with one timer, which Awake creates and SetValueTo
 * restarts for each slide. The ticks place the bar between the stored start and target, and
 * OnBarChange answers the bar's own change event by applying the minimum and informing the
 * listeners.
 */
#include "game/ui/TweenProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIProgressBar.h"
#include "game/foundation/DummyTimer.h"
#include "game/foundation/TimerManager.h"

namespace Skivra::UI {

void TweenProgressBar::Register() {
    engine::Registry::Register<TweenProgressBar>(
        "TweenProgressBar", [](engine::Fields<TweenProgressBar>& f) {
            f.Field("LerpDuration", &TweenProgressBar::LerpDuration);
            f.Field("UseScaledTime", &TweenProgressBar::UseScaledTime);
            f.Field("MinValue", &TweenProgressBar::MinValue);
            f.Field("Bar", &TweenProgressBar::Bar);
        });
}

void TweenProgressBar::Awake() {
    if (!Bar) Bar = engine::Handle<engine::UIProgressBar>(GetComponent<engine::UIProgressBar>());
    _timer = TimerManager::Create([this] { OnTimerTick(); }, LerpDuration, false, false,
                                  UseScaledTime, engine::Handle<engine::Object>(this));
    _timer->OnTick = [this] { OnTimerTick(); };
    if (Bar) Bar->onChange.Add(this, &TweenProgressBar::OnBarChange);
}

void TweenProgressBar::OnDestroy() {
    if (_timer) _timer->Dispose();
}

float TweenProgressBar::Value() const {
    return Bar ? Bar->value() : 0;
}

void TweenProgressBar::SetValue(float newValue) {
    if (Bar) Bar->Set(newValue, true);
}

void TweenProgressBar::SetValueTo(float newValue) {
    if (!Bar || std::fabs(newValue - Bar->value()) < 1e-5f) return;
    // Starting from the bar's present value lets a new target take over in mid-slide without a
    // jump.
    _animationTargetFrom = Bar->value();
    _animationTargetTo = newValue;
    if (_timer) _timer->Restart();
}

void TweenProgressBar::SetValue(float from, float to) {
    // Must come first, as SetValueTo reads its starting point from the bar.
    SetValue(from);
    SetValueTo(to);
}

void TweenProgressBar::OnTimerTick() {
    if (!Bar || !_timer) return;
    // A duration of zero counts as finished, which avoids dividing by zero. From 0.2 to 0.8, half
    // the duration gives t = 0.5 and a bar at 0.5.
    const float t = _timer->Duration > 0 ? _timer->TimePassed / _timer->Duration : 1;
    Bar->Set(_animationTargetFrom +
                 (_animationTargetTo - _animationTargetFrom) * std::clamp(t, 0.0f, 1.0f),
             false);
}

void TweenProgressBar::OnBarChange() {
    if (!Bar) return;
    // Raised before the dispatch, so listeners receive the corrected value.
    if (Bar->value() < MinValue) Bar->Set(MinValue, false);
    OnBarChangeSignal.Dispatch(Bar->value());
}

}  // namespace Skivra::UI
