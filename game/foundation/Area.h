#pragma once

#include "engine/math/Vector.h"

namespace Skivra {

// A box around a centre in which to pick random points (a record inside another component).
struct Area {
    engine::Vector3 AreaCenter;
    engine::Vector2 AreaBounds;  // half-extents

    virtual ~Area() = default;
    virtual engine::Vector3 PickPoint() const;

    static void Register();
};

}  // namespace Skivra
