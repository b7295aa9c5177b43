#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

// Calls back with the eased progress at every step; the caller moves whatever it likes (a
// follower that drives a rigid body along a path). An optional alive test stops the tween
// quietly once the owner of the callback is gone.
class CustomProperty : public TweenProperty {
public:
    using Step = std::function<void(float eased)>;
    using Alive = std::function<bool()>;

    explicit CustomProperty(Step step, Alive alive = {})
        : _step(std::move(step)), _alive(std::move(alive)) {}

    void Apply(float eased) override {
        if (_step) _step(eased);
    }
    bool Valid() const override { return !_alive || _alive(); }

private:
    Step _step;
    Alive _alive;
};

// A float going from `from` to `to`, handed to a setter at every step.
class FloatProperty : public TweenProperty {
public:
    using Setter = std::function<void(float)>;
    using Alive = std::function<bool()>;

    FloatProperty(float from, float to, Setter set, Alive alive = {})
        : _from(from), _to(to), _set(std::move(set)), _alive(std::move(alive)) {}

    void Apply(float eased) override {
        if (_set) _set(_from + (_to - _from) * eased);
    }
    bool Valid() const override { return !_alive || _alive(); }

    float from() const { return _from; }
    float to() const { return _to; }

private:
    float _from;
    float _to;
    Setter _set;
    Alive _alive;
};

}  // namespace engine
