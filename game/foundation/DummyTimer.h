#pragma once

#include <functional>

#include "engine/core/Handle.h"

// A timer counted down by the TimerManager once per frame, on game time (stops while the
// game is paused) or real time. It reports every frame while counting and calls OnComplete
// once per run; a looped timer then starts its next run from its full duration.
//
// A timer made for an owner (a component or object) calls nothing once the owner is gone:
// at its next frame it disposes itself without a call.
class DummyTimer {
public:
    DummyTimer(std::function<void()> onFinish, float delay, bool disposeOnFinish, bool isLooped,
               bool useScaledTime, engine::Handle<engine::Object> owner = {});
    // Its disposing callback refers to the timer itself, so a timer stays where it was made.
    DummyTimer(const DummyTimer&) = delete;
    DummyTimer& operator=(const DummyTimer&) = delete;

    void StartTimer(float delay);
    void Restart() { StartTimer(Duration); }
    void Stop();
    void Pause() { _paused = true; }
    void Resume() {
        _paused = false;
        _callbackFired = false;
    }
    // The manager drops a disposed timer at the end of the frame; do not use it again.
    void Dispose();

    // The per-frame step; only the TimerManager calls it.
    void Advance();

    bool IsRunning() const { return IsStarted && !_paused; }
    // TimePassed / Duration, not clamped (above 1 when the last step overshoots). A timer of
    // no length has nothing left to wait for, so its progress reads 1.
    float Progress() const { return Duration > 0 ? TimePassed / Duration : 1.0f; }
    // Whether the timer was made for an owner that has since been destroyed.
    bool OwnerGone() const { return _hasOwner && !_owner; }

    // TimeLeft and TimePassed show the count; the timer keeps it more precisely itself, so a
    // long timer does not drift by float rounding. Writing TimeLeft moves the count there.
    float TimeLeft = 0;
    float TimePassed = 0;
    float Duration = 0;
    bool IsStarted = false;
    float TimeScale = 1;
    bool UseScaledTime = true;
    bool IsLooped = false;
    bool ShouldBeDisposed = false;
    std::function<void()> OnComplete;
    std::function<void(DummyTimer&)> OnTickTimer;
    std::function<void()> OnTick;

private:
    void Publish();

    bool _paused = false;
    bool _callbackFired = false;
    // The count of the current run, in double precision; TimeLeft and TimePassed mirror it.
    double _left = 0;
    double _passed = 0;
    engine::Handle<engine::Object> _owner;
    bool _hasOwner = false;
};
