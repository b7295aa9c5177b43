#pragma once

#include "engine/math/Vector.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned rectangle of the world as one camera sees it at one depth.
struct ViewRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    bool empty() const { return xMax <= xMin || yMax <= yMin; }
    bool Contains(Vector2 p) const {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
    bool Overlaps(const ViewRect& o) const {
        return !empty() && !o.empty() && xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax &&
               o.yMin <= yMax;
    }
};

// How a camera maps the world onto its pixels. The camera looks along +z from its position,
// unrotated: a 2D game's camera. Screen points are pixels of the whole target with the origin
// at the bottom left and y up; their z is the distance in front of the camera in world units.
// Viewport points run from (0, 0) at the bottom left of the camera's rectangle to (1, 1).
struct Projection {
    Vector3 position{0, 0, -10};
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float orthographicSize = 5;  // half the view's height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // The camera's rectangle on the target, in pixels from the bottom left.
    float pixelX = 0, pixelY = 0, pixelWidth = 1280, pixelHeight = 720;

    float aspect() const { return pixelHeight > 0 ? pixelWidth / pixelHeight : 1; }
    // Half the height of the world seen at this distance in front of the camera.
    float HalfHeightAt(float distance) const;
    // How many target pixels one world unit covers at this world depth.
    float PixelsPerUnitAt(float worldZ) const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray from the near plane through a screen point, into the world.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // What the camera sees at world depth z; empty outside the clip planes.
    ViewRect ViewAt(float worldZ) const;
};

}  // namespace engine
