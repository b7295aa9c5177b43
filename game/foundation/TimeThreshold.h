#pragma once

#include "engine/core/Time.h"

namespace BrimoLib::Containers {

// Limits an action to once per interval of its clock.
class TimeThreshold {
public:
    TimeThreshold() = default;
    explicit TimeThreshold(float threshold) : _threshold(threshold) {}
    virtual ~TimeThreshold() = default;

    bool Activate() {
        const float now = GetTime();
        if (now - LastActivationTime < _threshold) return false;
        LastActivationTime = now;
        return true;
    }

    float LastActivationTime = 0;

protected:
    virtual float GetTime() const = 0;

    // A new threshold of a concrete kind on which Activate has run once.
    template <class T>
    static T Activated(float threshold) {
        T t(threshold);
        t.Activate();
        return t;
    }

private:
    float _threshold = 0.1f;
};

// On game time since start: stops while the game is paused.
class ScaledTimeThreshold : public TimeThreshold {
public:
    using TimeThreshold::TimeThreshold;
    static ScaledTimeThreshold CreateAndActivate(float threshold) {
        return Activated<ScaledTimeThreshold>(threshold);
    }

protected:
    float GetTime() const override { return engine::Time::time(); }
};

// On real time since start: runs on through a pause.
class UnscaledTimeThreshold : public TimeThreshold {
public:
    using TimeThreshold::TimeThreshold;
    static UnscaledTimeThreshold CreateAndActivate(float threshold) {
        return Activated<UnscaledTimeThreshold>(threshold);
    }

protected:
    float GetTime() const override { return engine::Time::realtimeSinceStartup(); }
};

}  // namespace BrimoLib::Containers
