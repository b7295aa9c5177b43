#pragma once

#include <vector>

#include "engine/render/Window.h"

namespace engine {

class RenderDevice;

// The screen the game draws on: the window, the offscreen picture, or the null device's
// nominal size (1280 × 720 when there is no device at all).
class Screen {
public:
    static int width();
    static int height();
    // The display's modes (only the window has more than its own size).
    static std::vector<Resolution> resolutions();
    static Resolution currentResolution();
    static bool fullScreen();
    static void SetFullScreen(bool fullscreen);
    static void SetResolution(int width, int height, bool fullscreen);

    // The render system points the screen at its device; null detaches it.
    static void SetDevice(RenderDevice* device);
    static RenderDevice* device();
};

// The system mouse cursor over the window.
class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
};

}  // namespace engine
