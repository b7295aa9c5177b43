/*
 * Float vectors for positions and directions, in two and three dimensions, handled by value. The
 * compound operators and Normalize build a new value with the const versions and assign it back,
 * so the arithmetic lives in one place. Lengths, angles and limited moves rest on sqrMagnitude and
 * magnitude, with checks ahead of the divisions by a length. A Vector2 turns into a Vector3 by
 * itself with z 0; the way back has to be asked for with xy().
 */
#pragma once

#include <cmath>

namespace engine {

// A point or direction in the plane. World units are metres, x right, y up.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Spares the square root, so it suits comparing lengths: compare it with the square of the
    // limit, as ClampMagnitude does.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Directions shorter than 1e-5 have no direction: they normalise to zero.
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Does not test s: a divisor that may be zero has to be ruled out first, as normalized and
    // MoveTowards do.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Exact comparison without tolerance, so results that differ by rounding count as different,
    // and a NaN component makes a vector unequal to itself.
    constexpr bool operator==(const Vector2&) const = default;

    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Holds t within 0 … 1, so Lerp from (0, 0) to (10, 0) at t = 1.5 stops at (10, 0), where
        // LerpUnclamped goes on to (15, 0).
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // The vector turned a quarter turn counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // The unsigned angle between two directions in degrees, 0 … 180; 0 when either is zero.
    static float Angle(Vector2 from, Vector2 to) {
        // One root of the product instead of a root for each length. From (3, 4) to (0, 2):
        // sqrt(25 * 4) = 10, the dot product is 8, and acos(0.8) is about 36.87 degrees.
        const float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (d < 1e-15f) return 0;
        float c = Dot(from, to) / d;
        // Rounding can push the cosine of nearly parallel directions just past 1, where acos would
        // return NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29577951308232f;
    }
    // The angle from one direction to the other, counter-clockwise positive, -180 … 180.
    static float SignedAngle(Vector2 from, Vector2 to) {
        const float a = Angle(from, to);
        // The sign comes from the 2D cross product: right to up gives 1, so +90; right to down
        // gives -1, so -90. Exactly opposite directions give 0 and so +180.
        return from.x * to.y - from.y * to.x < 0 ? -a : a;
    }
    // Moves current towards target by at most maxDelta, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        const Vector2 d = target - current;
        const float m = d.magnitude();
        // Returns target itself, so a caller can test arrival with ==. The m == 0 test matters
        // when maxDelta is negative: it prevents 0 / 0 below.
        if (m <= maxDelta || m == 0) return target;
        return current + d / m * maxDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float m2 = v.sqrMagnitude();
        // Compares squares, so a vector that is short enough costs no root, and a zero vector
        // returns here before the division. (3, 4) limited to 2 has 25 > 4 and becomes (1.2, 1.6).
        if (m2 <= maxLength * maxLength) return v;
        return v / std::sqrt(m2) * maxLength;
    }
};

// The member operator needs the vector on the left; this one allows 2 * v as well.
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

// A point in the world; z is depth away from the camera (parallax layers sit at larger z).
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Assigning a Vector2 to a Vector3 sets z to 0 and so loses the depth it had; keep z by hand
    // where it matters.
    constexpr Vector3(Vector2 v)
        : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the game expects

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        const float m = magnitude();
        // The same cutoff as in Vector2, but z counts towards the length.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;

    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments negates the result. Cross(right, up) is (0, 0, 1), which is forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Depth counts: (0, 0, 0) and (3, 4, 12) are 13 apart, though 5 apart in the plane. Subtract
    // the xy() parts for a distance in the plane.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // The unsigned angle between two directions in degrees, 0 … 180; 0 when either is zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (d < 1e-15f) return 0;
        float c = Dot(from, to) / d;
        // Guards acos against rounding, as in Vector2::Angle.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29577951308232f;
    }
    // The step is shared with z. A Vector2 passed as target has z 0, so a point at another depth
    // drifts towards 0 as it moves.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 d = target - current;
        const float m = d.magnitude();
        if (m <= maxDelta || m == 0) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        // The length includes z, so shortening scales the depth along with x and y.
        const float m2 = v.sqrMagnitude();
        if (m2 <= maxLength * maxLength) return v;
        return v / std::sqrt(m2) * maxLength;
    }
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace engine
