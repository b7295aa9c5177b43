#pragma once

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned rectangle: (x, y) is its minimum corner, y up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // A negative width or height puts the minimum on the other side.
    constexpr float xMin() const { return width < 0 ? x + width : x; }
    constexpr float xMax() const { return width < 0 ? x : x + width; }
    constexpr float yMin() const { return height < 0 ? y + height : y; }
    constexpr float yMax() const { return height < 0 ? y : y + height; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }

    // Edges included.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // The point moved inside the rectangle (the nearest point on it when outside).
    constexpr Vector2 ClampPoint(Vector2 p) const {
        const float cx = p.x < xMin() ? xMin() : (p.x > xMax() ? xMax() : p.x);
        const float cy = p.y < yMin() ? yMin() : (p.y > yMax() ? yMax() : p.y);
        return {cx, cy};
    }
    // The point in the rectangle's own frame: 0 … 1 across each side.
    constexpr Vector2 NormalizedPoint(Vector2 p) const {
        return {width == 0 ? 0 : (p.x - x) / width, height == 0 ? 0 : (p.y - y) / height};
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
