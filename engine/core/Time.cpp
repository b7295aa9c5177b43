/*
 * Turns the real length of a frame into game time and a number of fixed steps, and gives game code
 * access to the result. BeginFrame does the arithmetic on one Clock; the static Time functions
 * look up the current clock at every call and read or set its fields. Inside a fixed step,
 * deltaTime and time answer with the step's values.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

int Clock::BeginFrame(double realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    unscaledDeltaTime = static_cast<float>(realSeconds);
    unscaledTime += realSeconds;
    // The cap comes before the scale: with the default maximum, a 1 s frame counts as 1/3 s, or as
    // 2/3 s at scale 2.
    const double scaled = std::min(realSeconds, static_cast<double>(maximumDeltaTime)) * timeScale;
    deltaTime = static_cast<float>(scaled);
    time += scaled;
    ++frameCount;

    // The accumulator never holds more than the longest frame, so a slow frame cannot start a
    // spiral of ever more physics steps.
    accumulator = std::min(accumulator + scaled, static_cast<double>(maximumDeltaTime));
    int steps = 0;
    const double step = fixedDeltaTime;
    // With a 0.02 s step, 0.05 s gives 2 steps and leaves about 0.01 s for the next frame. The
    // tolerance accepts a remainder that rounding left just short of a step, which can take the
    // accumulator slightly below zero.
    while (accumulator + 1e-9 >= step) {
        accumulator -= step;
        ++steps;
    }
    if (accumulator < 0) accumulator = 0;
    return steps;
}

Clock& Time::clock() {
    if (World* w = World::Current()) return w->clock();
    // Static, so settings made without a world persist between such calls.
    static Clock idle;
    return idle;
}

float Time::deltaTime() {
    const Clock& c = clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
float Time::timeScale() {
    return clock().timeScale;
}
float Time::unscaledTime() {
    return static_cast<float>(clock().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(clock().fixedTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(clock().unscaledTime);
}
long Time::frameCount() {
    return clock().frameCount;
}
float Time::maximumDeltaTime() {
    return clock().maximumDeltaTime;
}
bool Time::inFixedTimeStep() {
    return clock().inFixedStep;
}

float Time::time() {
    const Clock& c = clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}

float Time::timeSinceLevelLoad() {
    const Clock& c = clock();
    // Subtracts in double before narrowing, and uses frame time even inside a fixed step.
    return static_cast<float>(c.time - c.levelLoadTime);
}

void Time::SetFixedDeltaTime(float seconds) {
    // A zero step would never drain the accumulator, so the loop in BeginFrame would not end.
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::Warning("Fixed time step " + std::to_string(seconds) +
                     " refused: it must be a positive number of seconds");
        return;
    }
    clock().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::Warning("Time scale " + std::to_string(scale) +
                     " refused: it must be a number of at least 0");
        return;
    }
    clock().timeScale = scale;
}

}  // namespace engine
