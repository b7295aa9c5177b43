/*
 * Converts points between world, viewport and screen space, and derives picking rays and visible
 * rectangles. The world-side conversions rest on HalfHeightAt, with the width following through
 * aspect(). Screen conversions go through viewport space, and z carries the distance from the
 * camera unchanged, which is what lets a screen point be turned back into a world one.
 */
#include "engine/render/Projection.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float Projection::HalfHeightAt(float distance) const {
    if (orthographic) return orthographicSize;
    const float halfAngle = fieldOfView * 0.5f * Mathf::Deg2Rad;
    // At 60 degrees and distance 10 this is 10 * tan(30 degrees), about 5.77; a negative distance
    // gives a negative height.
    return distance * std::tan(halfAngle);
}

float Projection::PixelsPerUnitAt(float worldZ) const {
    const float half = HalfHeightAt(worldZ - position.z);
    // Zero at or behind a perspective camera; an orthographic size of 5 over 720 pixels gives 360
    // / 5 = 72.
    return half > 0 ? pixelHeight * 0.5f / half : 0;
}

Vector3 Projection::WorldToViewportPoint(Vector3 world) const {
    const float distance = world.z - position.z;
    const float halfH = HalfHeightAt(distance);
    const float halfW = halfH * aspect();
    // At the camera's own depth a perspective view has no height, so the centre is returned
    // instead of dividing by zero.
    if (halfH == 0 || !std::isfinite(halfH)) return {0.5f, 0.5f, distance};
    return {0.5f + (world.x - position.x) / (2 * halfW),
            0.5f + (world.y - position.y) / (2 * halfH), distance};
}

Vector3 Projection::ViewportToWorldPoint(Vector3 viewport) const {
    const float halfH = HalfHeightAt(viewport.z);
    const float halfW = halfH * aspect();
    return {position.x + (viewport.x - 0.5f) * 2 * halfW,
            position.y + (viewport.y - 0.5f) * 2 * halfH, position.z + viewport.z};
}

Vector3 Projection::ViewportToScreenPoint(Vector3 viewport) const {
    return {pixelX + viewport.x * pixelWidth, pixelY + viewport.y * pixelHeight, viewport.z};
}

Vector3 Projection::ScreenToViewportPoint(Vector3 screen) const {
    return {pixelWidth > 0 ? (screen.x - pixelX) / pixelWidth : 0,
            pixelHeight > 0 ? (screen.y - pixelY) / pixelHeight : 0, screen.z};
}

Vector3 Projection::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Projection::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Projection::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return {nearPoint, {0, 0, 1}};
    // Perspective rays start on the near plane but fan out from the camera's position.
    return {nearPoint, (nearPoint - position).normalized()};
}

Ray Projection::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

ViewRect Projection::ViewAt(float worldZ) const {
    const float distance = worldZ - position.z;
    // The default rectangle is all zeros, which empty() reports as empty.
    if (distance < nearClipPlane || distance > farClipPlane) return {};
    const float halfH = HalfHeightAt(distance);
    const float halfW = halfH * aspect();
    return {position.x - halfW, position.y - halfH, position.x + halfW, position.y + halfH};
}

}  // namespace engine
