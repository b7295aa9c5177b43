#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Projection.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view of the world onto the screen. The camera looks along +z from its object's position
// (its rotation is not used: this is a side view). Perspective cameras see farther layers
// smaller, which gives the parallax; the level camera's field of view may change every frame.
//
// An orthographic camera with a virtualCanvas (the UI camera: 1280 × 720) always shows the
// whole canvas and expands it to the window's shape: the canvas is scaled by
// min(width / 1280, height / 720) and the extra room on the longer side is more canvas, not
// black bars, so anchored widgets reach the real screen edges.
//
// Cameras draw in order of depth, lower first; each draws the layers of its culling mask.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height; ignored with a virtualCanvas
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    Rect rect{0, 0, 1, 1};  // the part of the screen it draws on, 0 … 1 from the bottom left
    Vector2 virtualCanvas{0, 0};  // world units always in view (orthographic), 0: none

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    // The enabled cameras on active objects, by depth, then by age.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    bool Sees(int layer) const {
        return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
    }

    // The mapping for the current screen, or for a target of the given size.
    Projection projection() const;
    Projection ProjectionFor(int targetWidth, int targetHeight) const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const {
        return projection().WorldToScreenPoint(world);
    }
    Vector3 ScreenToWorldPoint(Vector3 screen) const {
        return projection().ScreenToWorldPoint(screen);
    }
    Vector3 WorldToViewportPoint(Vector3 world) const {
        return projection().WorldToViewportPoint(world);
    }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const {
        return projection().ViewportToWorldPoint(viewport);
    }
    Vector3 ScreenToViewportPoint(Vector3 screen) const {
        return projection().ScreenToViewportPoint(screen);
    }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const {
        return projection().ViewportToScreenPoint(viewport);
    }
    Ray ScreenPointToRay(Vector3 screen) const { return projection().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(Vector3 viewport) const {
        return projection().ViewportPointToRay(viewport);
    }
    // The world rectangle it sees at depth z.
    ViewRect ViewAt(float worldZ) const { return projection().ViewAt(worldZ); }

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Register();

private:
    bool _listed = false;
};

}  // namespace engine
