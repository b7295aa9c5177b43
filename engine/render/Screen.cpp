/*
 * Answers screen and cursor queries from the current device, kept with the cursor state in one
 * static struct. The device is borrowed: the render system sets it when made and withdraws it when
 * destroyed. Requests that need a window go through TheWindow and have a fallback or no effect
 * without one.
 */
#include "engine/render/Screen.h"

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
struct ScreenState {
    RenderDevice* device = nullptr;
    bool cursorVisible = true;
    CursorLockMode lock = CursorLockMode::None;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
Window* TheWindow() {
    RenderDevice* d = State().device;
    // The kind is checked first because static_cast itself would not notice a device of another
    // type.
    return d && d->kind() == DeviceKind::Window ? static_cast<Window*>(d) : nullptr;
}
}  // namespace

void Screen::SetDevice(RenderDevice* device) {
    State().device = device;
}
RenderDevice* Screen::device() {
    return State().device;
}

int Screen::width() {
    // With no device set, the size matches the defaults in RenderSettings, 1280 by 720.
    return State().device ? State().device->width() : 1280;
}
int Screen::height() {
    return State().device ? State().device->height() : 720;
}

std::vector<Resolution> Screen::resolutions() {
    if (Window* w = TheWindow()) return w->resolutions();
    return {currentResolution()};
}

Resolution Screen::currentResolution() {
    if (Window* w = TheWindow()) return w->currentResolution();
    // Without a window, the device's own size is the one resolution on offer.
    return {width(), height(), 60};
}

bool Screen::fullScreen() {
    Window* w = TheWindow();
    return w && w->fullscreen();
}

void Screen::SetFullScreen(bool fullscreen) {
    if (Window* w = TheWindow()) w->SetFullscreen(fullscreen);
}

// Only the window changes size: headless runs keep their fixed screen, so what the cameras
// see does not depend on the settings file of the machine that runs them.
void Screen::SetResolution(int width, int height, bool fullscreen) {
    if (Window* w = TheWindow()) w->SetResolution(width, height, fullscreen);
}

bool Cursor::visible() {
    return State().cursorVisible;
}

void Cursor::SetVisible(bool visible) {
    // Stored even without a window, so visible() returns what was last requested in headless runs
    // too.
    State().cursorVisible = visible;
    if (Window* w = TheWindow()) w->SetCursorVisible(visible);
}

CursorLockMode Cursor::lockState() {
    return State().lock;
}

void Cursor::SetLockState(CursorLockMode mode) {
    State().lock = mode;
    if (Window* w = TheWindow()) w->SetCursorLock(mode);
}

}  // namespace engine
