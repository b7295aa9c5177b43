/*
 * Runs coroutines that pause at a co_await and continue at set points of the frame. Each wait
 * passes through await_transform into one RoutineState shared by a routine and the routines it
 * awaits; the scheduler's passes compare that record with the clock and resume the innermost
 * frame. Start runs the body at once, so a routine can end, start others or stop itself inside
 * that call. A stop that reaches a running routine is only noted, and Resume destroys the frame
 * once control returns.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Game time may accumulate a rounding error over many frames; a wait due within this much
// counts as due.
constexpr double kTimeTolerance = 1e-6;

// Builds the subject of a log line: name "Fire" on host "Tank" gives Routine "Fire" of "Tank".
std::string Describe(const detail::RoutineState& s) {
    std::string text = s.name.empty() ? std::string("A routine") : "Routine \"" + s.name + "\"";
    if (s.host) text += " of \"" + s.host->name() + "\"";
    return text;
}

}  // namespace

// ---- Routine, RoutineHandle ----

bool Routine::running() const {
    // A routine stopped from inside its own body still counts as running until it gives up
    // control, because stopRequested is not tested here.
    return _state && _state->started && !_state->finished;
}

bool Routine::finished() const {
    return _state && _state->finished;
}

bool RoutineHandle::running() const {
    // An expired state locks to null and reads as not running, so a handle may outlive its
    // routine.
    auto s = _state.lock();
    return s && s->started && !s->finished;
}

namespace detail {

RoutineState::~RoutineState() {
    DestroyFrame();
}

void RoutineState::DestroyFrame() {
    // The members are cleared before destroy(), which runs the destructors of the frame's locals:
    // if one leads back here, it finds no frame and does nothing.
    if (frame) {
        auto f = frame;
        frame = nullptr;
        resumeAt = nullptr;
        predicate = nullptr;
        f.destroy();
    }
}

}  // namespace detail

// ---- promise ----

Routine Routine::promise_type::get_return_object() {
    auto state = std::make_shared<detail::RoutineState>();
    state->frame = std::coroutine_handle<promise_type>::from_promise(*this);
    state->resumeAt = state->frame;
    root = state.get();
    return Routine(std::move(state));
}

// Decides where control goes when a coroutine ends. An awaited child moves resumeAt to its parent
// and continues it within the same resume() call; the outermost routine marks the state finished
// and returns to the scheduler.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    detail::RoutineState* root = p.root;
    if (p.continuation && root && !root->finished) {
        root->resumeAt = p.continuation;
        return p.continuation;
    }
    if (root && !p.continuation) root->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    // Rethrowing gives access to the exception in flight; one not derived from std::exception
    // keeps the default text.
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (root) {
        Log::Error(Describe(*root) + " failed: " + what);
        // Set on the root, so an exception in an awaited child ends the whole chain: FinalAwaiter
        // sees the flag and does not continue the parent, which therefore cannot catch it.
        root->finished = true;
    }
}

Routine::promise_type::WaitAwaiter Routine::promise_type::Record(detail::RoutineState* root,
                                                                 detail::WaitKind kind) {
    const Clock& clock = Time::clock();
    root->wait = kind;
    // An end-of-frame wait begun at the end of a frame belongs to the next one.
    const bool atEndOfFrame = root->scheduler && root->scheduler->_inEndOfFrame;
    // Awaited in Update of frame 10, an end-of-frame wait stores 9 and is due at the end of frame
    // 10; awaited during that frame's end-of-frame pass, it stores 10 and is due in frame 11.
    root->sinceFrame = (kind == detail::WaitKind::EndOfFrame && !atEndOfFrame)
                           ? clock.frameCount - 1
                           : clock.frameCount;
    root->sinceFixedStep = clock.fixedStepCount;
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForNextFrame) {
    return Record(root, detail::WaitKind::NextFrame);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitForSeconds& w) {
    // The deadline is fixed at the await. Even a wait of 0 seconds lasts until a later frame,
    // because Due asks for one.
    root->until = Time::clock().time + w.seconds;
    return Record(root, detail::WaitKind::Seconds);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(
    const WaitForSecondsRealtime& w) {
    root->until = Time::clock().unscaledTime + w.seconds;
    return Record(root, detail::WaitKind::SecondsRealtime);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return Record(root, detail::WaitKind::EndOfFrame);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForFixedStep) {
    return Record(root, detail::WaitKind::FixedStep);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitUntil& w) {
    // Copied, so a WaitUntil kept as a member stays usable after Resume clears the state's
    // predicate.
    root->predicate = w.predicate;
    return Record(root, detail::WaitKind::Until);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitWhile& w) {
    root->predicate = w.predicate;
    return Record(root, detail::WaitKind::While);
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    return ChildAwaiter{std::move(child), this};
}

// True lets the parent carry on without suspending: for an empty Routine, one whose frame is gone,
// or one already started.
bool Routine::promise_type::ChildAwaiter::await_ready() const noexcept {
    if (!child._state || !child._state->frame) return true;
    if (child._state->started) {
        Log::Warning("A routine awaited a routine that was already started; it goes on at once");
        return true;
    }
    return false;
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(
    std::coroutine_handle<> self) noexcept {
    detail::RoutineState& c = *child._state;
    c.started = true;
    auto childFrame = std::coroutine_handle<promise_type>::from_address(c.frame.address());
    promise_type& cp = childFrame.promise();
    // With the parent's root, waits at any depth land in the one state the scheduler holds; the
    // child itself is not added to _routines.
    cp.root = parent->root;
    cp.continuation = self;
    parent->root->resumeAt = childFrame;
    // Due returns false for Child; the child's first wait overwrites it.
    parent->root->wait = detail::WaitKind::Child;
    return childFrame;
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : _routines) {
        // Set before the frame goes, so a StopState call reached from a destructor in it returns
        // at once.
        s->finished = true;
        s->DestroyFrame();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* host, std::string name) {
    auto state = routine._state;
    if (!state || !state->frame) return {};
    if (state->started) {
        Log::Warning(Describe(*state) + " is already running; it was not started again");
        return {};
    }
    if (host && (!host->gameObject().scene() || !host->gameObject().activeInHierarchy())) {
        Log::Warning("Routine couldn't be started because the game object \"" + host->name() +
                     "\" is inactive");
        return {};
    }
    // All of this must be in place before Resume, because the body runs during that call: Record
    // reads scheduler, and a stop by host or name has to find the entry in _routines.
    state->started = true;
    state->host = host;
    state->name = std::move(name);
    state->scheduler = this;
    if (host) ++host->_routineCount;
    _routines.push_back(state);
    RoutineHandle handle;
    handle._state = state;
    Resume(*state);
    Compact();
    return handle;
}

// Callers keep their own shared_ptr to the state, so it outlives whatever the body does to its
// other owners.
void RoutineScheduler::Resume(detail::RoutineState& s) {
    if (s.finished || !s.resumeAt) return;
    s.wait = detail::WaitKind::None;
    s.predicate = nullptr;
    s.resuming = true;
    s.resumeAt.resume();
    s.resuming = false;
    if (s.stopRequested || s.finished || !s.frame) {
        s.finished = true;
        // Clearing scheduler pairs this decrement with the increment in Start, so Resume and
        // StopState cannot both count the same routine down.
        if (s.host && s.scheduler) {
            --s.host->_routineCount;
            s.scheduler = nullptr;
        }
        s.DestroyFrame();
    }
}

void RoutineScheduler::StopState(detail::RoutineState& s) {
    if (s.finished || s.stopRequested) return;
    if (s.resuming) {
        // It is running now (it stopped itself, or deactivated its host): it ends at its next
        // wait, since its frame cannot be destroyed under its own feet.
        s.stopRequested = true;
        return;
    }
    s.finished = true;
    if (s.host && s.scheduler) {
        --s.host->_routineCount;
        s.scheduler = nullptr;
    }
    s.DestroyFrame();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle._state.lock()) StopState(*s);
    Compact();
}

void RoutineScheduler::Stop(const Routine& routine) {
    // A routine that was not started is left untouched and can still be started later.
    if (routine._state && routine._state->started) StopState(*routine._state);
    Compact();
}

void RoutineScheduler::Stop(const Component* host, std::string_view name) {
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto s = _routines[i];
        // Names need not be unique: each match is stopped, not just the first.
        if (s->host == host && s->name == name) StopState(*s);
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component* host) {
    // The count spares a host without routines the scan; a null host has no count, so the list is
    // searched.
    if (host && host->_routineCount == 0) return;
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto s = _routines[i];
        if (s->host == host) StopState(*s);
    }
    Compact();
}

std::size_t RoutineScheduler::runningCount() const {
    std::size_t n = 0;
    for (const auto& s : _routines) n += !s->finished && !s->stopRequested;
    return n;
}

void RoutineScheduler::Compact() {
    // Erasing would shift the indices of a pass in progress, so finished entries stay until the
    // outermost pass ends; the passes skip them meanwhile.
    if (_phaseDepth > 0) return;
    std::erase_if(_routines, [](const auto& s) { return s->finished; });
}

namespace {

bool Due(const detail::RoutineState& s, const Clock& clock) {
    using detail::WaitKind;
    // Strictly later, so a wait begun during a pass is not taken up again by that same pass.
    const bool nextFrame = clock.frameCount > s.sinceFrame;
    switch (s.wait) {
        case WaitKind::NextFrame:
            return nextFrame;
        case WaitKind::Seconds:
            // With until at 2.5, a clock at 2.4999995 is already due.
            return nextFrame && clock.time + kTimeTolerance >= s.until;
        case WaitKind::SecondsRealtime:
            return nextFrame && clock.unscaledTime + kTimeTolerance >= s.until;
        case WaitKind::Until:
            // An empty predicate keeps Until waiting for good, while While ends at the next frame.
            return nextFrame && s.predicate && s.predicate();
        case WaitKind::While:
            return nextFrame && !(s.predicate && s.predicate());
        default:
            return false;
    }
}

}  // namespace

void RoutineScheduler::ResumeAfterFixedStep() {
    const Clock& clock = Time::clock();
    ++_phaseDepth;
    // The size is read again each turn and the pointer copied, because a resumed routine may start
    // others and make the vector reallocate.
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto s = _routines[i];
        if (!s->finished && s->wait == detail::WaitKind::FixedStep &&
            clock.fixedStepCount > s->sinceFixedStep)
            Resume(*s);
    }
    --_phaseDepth;
    Compact();
}

void RoutineScheduler::ResumeAfterUpdate() {
    const Clock& clock = Time::clock();
    ++_phaseDepth;
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto s = _routines[i];
        if (!s->finished && Due(*s, clock)) Resume(*s);
    }
    --_phaseDepth;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const Clock& clock = Time::clock();
    ++_phaseDepth;
    // Tells Record that waits begun from here on belong to the next frame.
    _inEndOfFrame = true;
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto s = _routines[i];
        if (!s->finished && s->wait == detail::WaitKind::EndOfFrame &&
            clock.frameCount > s->sinceFrame)
            Resume(*s);
    }
    _inEndOfFrame = false;
    --_phaseDepth;
    Compact();
}

}  // namespace engine
