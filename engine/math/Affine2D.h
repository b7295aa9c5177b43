#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine {

// A 2D affine map: x' = a x + b y + tx, y' = c x + d y + ty. The colliders use it to carry
// their shapes from their own object's space into their body's space.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // translate(position) * rotate(degrees) * scale(sx, sy): one Transform's local part.
    static Affine2D Local(Vector2 position, float degrees, float sx, float sy) {
        const float r = degrees * Mathf::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, -sn * sy, sn * sx, cs * sy, position.x, position.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // this after `inner`: (this * inner)(p) = this(inner(p)).
    Affine2D operator*(const Affine2D& in) const {
        return {a * in.a + b * in.c, a * in.b + b * in.d,        c * in.a + d * in.c,
                c * in.b + d * in.d, a * in.tx + b * in.ty + tx, c * in.tx + d * in.ty + ty};
    }
    // How much lengths grow along the map's two axes.
    float ScaleX() const { return std::sqrt(a * a + c * c); }
    float ScaleY() const { return std::sqrt(b * b + d * d); }
    float Determinant() const { return a * d - b * c; }
    bool operator==(const Affine2D&) const = default;
};

}  // namespace engine
