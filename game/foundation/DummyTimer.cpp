#include "game/foundation/DummyTimer.h"

#include "engine/core/Time.h"

namespace {
// A frame's time step is a float and the count adds many of them: a run whose end is due
// within this much counts as over, so a 1 s timer at 60 frames a second ends on frame 60.
// The routines' waits use the same tolerance.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

DummyTimer::DummyTimer(std::function<void()> onFinish, float delay, bool disposeOnFinish,
                       bool isLooped, bool useScaledTime, engine::Handle<engine::Object> owner)
    : TimeLeft(delay),
      Duration(delay),
      UseScaledTime(useScaledTime),
      IsLooped(isLooped),
      _left(delay),
      _owner(std::move(owner)),
      _hasOwner(static_cast<bool>(_owner)) {
    if (disposeOnFinish) {
        // Dispose runs after the caller's callback.
        OnComplete = [this, onFinish = std::move(onFinish)] {
            if (onFinish) onFinish();
            Dispose();
        };
    } else {
        OnComplete = std::move(onFinish);
    }
}

void DummyTimer::StartTimer(float delay) {
    _paused = false;
    _callbackFired = false;
    IsStarted = true;
    Duration = delay;
    _left = delay;
    _passed = 0;
    Publish();
    ShouldBeDisposed = false;
}

void DummyTimer::Stop() {
    IsStarted = false;
    _passed = 0;
    TimePassed = 0;  // TimeLeft stays as it was
}

void DummyTimer::Dispose() {
    ShouldBeDisposed = true;
    IsStarted = false;
}

void DummyTimer::Publish() {
    TimeLeft = static_cast<float>(_left);
    TimePassed = static_cast<float>(_passed);
}

void DummyTimer::Advance() {
    if (OwnerGone()) {
        Dispose();
        return;
    }
    if (!IsStarted || _paused) return;
    // Someone set the public count: go on from there.
    if (TimeLeft != static_cast<float>(_left)) _left = TimeLeft;
    if (TimePassed != static_cast<float>(_passed)) _passed = TimePassed;
    const float dt = UseScaledTime ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
    const double step = static_cast<double>(dt) * TimeScale;
    _left -= step;
    _passed += step;
    Publish();
    // Ticks come every frame while counting, also when a pause makes the step 0.
    if (OnTick) OnTick();
    if (OwnerGone()) return;
    if (OnTickTimer) OnTickTimer(*this);
    if (_left > kTimeTolerance) return;
    if (OnComplete && !_callbackFired && !OwnerGone()) {
        OnComplete();
        _callbackFired = true;
    }
    // A callback may have stopped, paused or restarted the timer: a looped timer goes on only
    // if it is still counting; a one-shot one ends stopped even if the callback restarted it.
    if (IsLooped && !_paused && IsStarted)
        Restart();
    else
        IsStarted = false;
}
