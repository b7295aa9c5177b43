#pragma once

#include <cmath>
#include <limits>

#include "engine/math/Vector.h"

namespace engine {

// Scalar helpers. Angles are in degrees unless a name says otherwise.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The smallest positive float (a denormal); the floor of approximate equality.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // The engine's approximate equality: closer than a millionth of the larger magnitude, or
    // than a few smallest floats near zero. Pause checks compare the time scale with this.
    static bool Approximately(float a, float b) {
        const float larger = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) < std::fmax(1e-6f * larger, Epsilon * 8);
    }

    static constexpr float Clamp(float v, float lo, float hi) {
        return v < lo ? lo : (v > hi ? hi : v);
    }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where v lies between a and b, clamped to 0 … 1; 0 when a equals b.
    static constexpr float InverseLerp(float a, float b, float v) {
        return a == b ? 0.0f : Clamp01((v - a) / (b - a));
    }
    // Hermite smoothing of t between from and to (flat at both ends).
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return from + (to - from) * t;
    }
    // Sign with 0 counted as positive, as the game's facing rules expect.
    static constexpr float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }

    // t wrapped into [0, length); length must be positive.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }

    // Rounding half to even (2.5 → 2, 3.5 → 4), the rule money and pickup amounts use.
    // nearbyint follows the current rounding mode, which the program leaves at to-nearest.
    static float RoundHalfEven(float v) { return std::nearbyint(v); }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

    // An angle read back in [0, 360).
    static float NormalizeAngle(float degrees) {
        float a = std::fmod(degrees, 360.0f);
        if (a < 0) a += 360.0f;
        return a >= 360.0f ? 0.0f : a;
    }
    // The shortest signed turn from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // Turns current towards target along the shorter way by at most maxDelta degrees.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        return MoveTowards(current, current + d, maxDelta);
    }
    // Spherical interpolation between two rotations about the screen axis: the turn goes along
    // the shorter arc, t is clamped to 0 … 1, and the result is read back in [0, 360).
    static float SlerpAngle(float from, float to, float t) {
        return NormalizeAngle(from + DeltaAngle(from, to) * Clamp01(t));
    }
    // atan2 in degrees.
    static float Atan2Deg(float y, float x) { return std::atan2(y, x) * Rad2Deg; }

    // Critically damped smoothing towards target: velocity is the caller's state, smoothTime
    // roughly the time to get there, maxSpeed a limit on the speed. It never overshoots.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

}  // namespace engine
