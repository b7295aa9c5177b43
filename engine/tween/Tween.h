#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/tween/Ease.h"

namespace engine {

// Which clock moves a tween: game time stops while the game is paused, real time does not, and
// a manual tween moves only when its owner calls Advance (a shake driven by its own timer).
enum class TweenClock { Game, Real, Manual };

// One thing a tween animates.
class TweenProperty {
public:
    virtual ~TweenProperty() = default;
    // Once, when the tween first plays: take the start values.
    virtual void Begin() {}
    // Shows the eased progress (0 at the start, 1 at the end; Back eases go a little past).
    virtual void Apply(float eased) = 0;
    // Once, right after the last Apply, when the tween completes.
    virtual void Finish() {}
    // False once what it animates is gone; the tween then stops without completing.
    virtual bool Valid() const { return true; }
};

// A timed animation of one or more properties. The tween engine advances it from the frame;
// a manual one is advanced by its owner. Hold it by shared_ptr: the engine lets go of it when
// it completes or is killed, the holder may keep it to ask about it.
class Tween {
public:
    explicit Tween(float duration) : _duration(duration > 0 ? duration : 0) {}
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    template <class P, class... Args>
    P& Emplace(Args&&... args) {
        auto property = std::make_unique<P>(std::forward<Args>(args)...);
        P& ref = *property;
        _properties.push_back(std::move(property));
        return ref;
    }
    Tween& Add(std::unique_ptr<TweenProperty> property);
    Tween& SetEase(EaseType ease) {
        _ease = ease;
        return *this;
    }
    Tween& SetClock(TweenClock clock) {
        _clock = clock;
        return *this;
    }

    // Starts, or resumes after Pause. The first play takes the properties' start values.
    void Play();
    void Pause();
    // Stops for good without completing: no completion callback, the values stay where they are.
    void Kill();
    // Moves the tween on by dt seconds of its clock; at the end it shows the end values,
    // completes and calls back. Does nothing unless it is playing.
    void Advance(float dt);
    // Jumps to the end and completes.
    void Complete();

    bool started() const { return _started; }
    bool paused() const { return _paused; }
    bool complete() const { return _complete; }
    bool killed() const { return _killed; }
    bool done() const { return _complete || _killed; }
    // Started, not paused and not done.
    bool running() const { return _started && !_paused && !done(); }
    // False once a property's target is gone.
    bool Valid() const;

    float duration() const { return _duration; }
    float elapsed() const { return _elapsed; }
    float progress() const {
        return _duration > 0 ? _elapsed / _duration : (_complete ? 1.f : 0.f);
    }
    EaseType ease() const { return _ease; }
    TweenClock clock() const { return _clock; }

    // Raised once when the tween completes; by then running() is false and done() true.
    Signal<Tween&> OnCompleteSignal;

private:
    void ApplyAll(float t);

    std::vector<std::unique_ptr<TweenProperty>> _properties;
    float _duration;
    float _elapsed = 0;
    EaseType _ease = EaseType::Linear;
    TweenClock _clock = TweenClock::Game;
    bool _started = false;
    bool _paused = false;
    bool _complete = false;
    bool _killed = false;
};

}  // namespace engine
