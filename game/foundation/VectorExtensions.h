/*
 * Turns a 2D vector about the origin with the rotation matrix, which keeps its length: (1, 0) by
 * 90 degrees gives (0, 1), within rounding.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace BrimoLib::Extensions {

struct VectorExtensions {
    // The vector turned counter-clockwise by `degrees`.
    static engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
        const float a = degrees * engine::Mathf::Deg2Rad;
        const float c = std::cos(a);
        const float s = std::sin(a);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

}  // namespace BrimoLib::Extensions
