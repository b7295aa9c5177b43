#include "game/foundation/DummyTimer.h"

#include "engine/core/Time.h"

DummyTimer::DummyTimer(std::function<void()> onFinish, float delay, bool disposeOnFinish,
                       bool isLooped, bool useScaledTime)
    : TimeLeft(delay), Duration(delay), UseScaledTime(useScaledTime), IsLooped(isLooped) {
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
    Duration = TimeLeft = delay;
    TimePassed = 0;
    ShouldBeDisposed = false;
}

void DummyTimer::Stop() {
    IsStarted = false;
    TimePassed = 0;
}

void DummyTimer::Dispose() {
    ShouldBeDisposed = true;
    IsStarted = false;
}

void DummyTimer::Advance() {
    if (!IsStarted || _paused) return;
    const float dt = UseScaledTime ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
    TimeLeft -= dt * TimeScale;
    TimePassed += dt * TimeScale;
    // Ticks come every frame while counting, also when a pause makes the step 0.
    if (OnTick) OnTick();
    if (OnTickTimer) OnTickTimer(*this);
    if (TimeLeft > 0) return;
    if (OnComplete && !_callbackFired) {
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
