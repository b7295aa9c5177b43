#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;

// What a routine waits for. Each is a plain value: keep one as a member and `co_await` it
// again and again (a cached WaitForSeconds measures from each await).
struct WaitForNextFrame {};  // resumes after Update of the next frame
struct WaitForSeconds {      // game time: frozen while the time scale is 0
    float seconds = 0;
};
struct WaitForSecondsRealtime {  // real time: runs on while paused
    float seconds = 0;
};
struct WaitForEndOfFrame {};  // resumes after this frame's LateUpdate and rendering
struct WaitForFixedStep {};   // resumes after the next physics step
struct WaitUntil {            // checked after Update, from the next frame on
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

namespace Wait {
inline WaitForNextFrame NextFrame() {
    return {};
}
inline WaitForSeconds Seconds(float s) {
    return {s};
}
inline WaitForSecondsRealtime SecondsRealtime(float s) {
    return {s};
}
inline WaitForEndOfFrame EndOfFrame() {
    return {};
}
inline WaitForFixedStep FixedStep() {
    return {};
}
inline WaitUntil Until(std::function<bool()> p) {
    return {std::move(p)};
}
inline WaitWhile While(std::function<bool()> p) {
    return {std::move(p)};
}
}  // namespace Wait

namespace detail {
struct RoutineState;
}

// A routine: a C++20 coroutine the frame resumes after each wait.
//
//   Routine Gun::FireRoutined() {
//       while (true) {
//           co_await _cooldown;             // a WaitForSeconds member
//           Shoot();
//           co_await Wait::NextFrame();
//           co_await ReloadRoutined();      // waits for another routine to finish
//       }
//   }
//   RoutineHandle h = StartRoutine(FireRoutined());
//
// Nothing runs until it is started; starting runs it at once up to its first wait. Copies of a
// Routine refer to the same coroutine, so one may be kept to stop it later
// (StopRoutine(routine)). An exception escaping a routine is logged and ends it.
class Routine {
public:
    struct promise_type;
    Routine() = default;

    bool valid() const { return _state != nullptr; }
    bool running() const;   // started and neither finished nor stopped
    bool finished() const;  // ran to its end or was stopped

private:
    friend class RoutineScheduler;
    friend class RoutineHandle;
    explicit Routine(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::RoutineState> _state;
};

// Refers to a started routine without keeping it alive. An empty handle stops nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(const Routine& r) : _state(r._state) {}
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    friend class RoutineScheduler;
    std::weak_ptr<detail::RoutineState> _state;
};

namespace detail {

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    EndOfFrame,
    FixedStep,
    Until,
    While,
    Child,
};

// Shared by a coroutine's frames (the routine and the routines it awaits) and the scheduler.
struct RoutineState {
    std::coroutine_handle<> frame;     // the outermost coroutine; owned here
    std::coroutine_handle<> resumeAt;  // the innermost one, where the next resume goes
    WaitKind wait = WaitKind::None;
    double until = 0;                 // Seconds / SecondsRealtime deadline
    long sinceFrame = 0;              // frame count when the wait began
    long sinceFixedStep = 0;          // fixed-step count when the wait began
    std::function<bool()> predicate;  // Until / While
    Component* host = nullptr;        // null: the world hosts it
    std::string name;
    RoutineScheduler* scheduler = nullptr;
    bool started = false;
    bool finished = false;
    bool stopRequested = false;  // stopped while running: ends at its next wait
    bool resuming = false;

    ~RoutineState();
    void DestroyFrame();
};

}  // namespace detail

struct Routine::promise_type {
    std::shared_ptr<detail::RoutineState> own;  // set for every coroutine frame
    detail::RoutineState* root = nullptr;       // the state driving this frame
    std::coroutine_handle<> continuation;       // the routine awaiting this one

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Each wait records itself in the root state and suspends.
    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForNextFrame);
    WaitAwaiter await_transform(const WaitForSeconds& w);
    WaitAwaiter await_transform(const WaitForSecondsRealtime& w);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(WaitForFixedStep);
    WaitAwaiter await_transform(const WaitUntil& w);
    WaitAwaiter await_transform(const WaitWhile& w);

    // Awaiting another routine runs it in place until it finishes.
    struct ChildAwaiter {
        Routine child;
        promise_type* parent;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> self) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine child);

private:
    static WaitAwaiter Record(detail::RoutineState* root, detail::WaitKind kind);
};

// Runs the world's routines at their points in the frame. Reached through World::routines();
// components use their StartRoutine / StopRoutine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // host null: a world routine, which survives scene changes. A routine already started
    // is refused with a warning.
    RoutineHandle Start(Routine routine, Component* host = nullptr, std::string name = {});
    void Stop(const RoutineHandle& handle);
    void Stop(const Routine& routine);
    void Stop(const Component* host, std::string_view name);  // host null: world routines
    void StopAll(const Component* host);
    std::size_t runningCount() const;

    // The frame's resume points (Application calls these).
    void ResumeAfterFixedStep();  // FixedStep waits
    void ResumeAfterUpdate();     // NextFrame, Seconds, SecondsRealtime, Until, While
    void ResumeEndOfFrame();      // EndOfFrame waits

private:
    friend struct detail::RoutineState;
    friend struct Routine::promise_type;
    void StopState(detail::RoutineState& state);
    void Resume(detail::RoutineState& state);
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    int _phaseDepth = 0;
    bool _inEndOfFrame = false;
};

}  // namespace engine
