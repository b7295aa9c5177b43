#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz, 0 when the display does not say

    constexpr bool operator==(const Resolution&) const = default;
};

enum class CursorLockMode { None, Locked, Confined };

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

// The game's window: titled "Skivra", resizable, drawn by an accelerated renderer where one
// exists and by our own rasterizer into the window's surface otherwise. F11 and Alt+Enter toggle
// full screen. The window watches SDL's event queue without taking events from it, so the input
// module still sees every event; what it noticed is applied in Update(), once per frame.
class Window final : public RenderDevice {
public:
    explicit Window(const WindowSettings& settings = {});
    ~Window() override;

    // False when no window could be opened (no display): use another device then.
    bool ok() const { return _window != nullptr && (_renderer != nullptr || _canvas != nullptr); }

    DeviceKind kind() const override { return DeviceKind::Window; }
    int width() const override;
    int height() const override;
    void Present() override;

    // Applies the full-screen toggles asked for by key and reports focus changes.
    void Update();

    bool fullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    // Windowed: the window's size. Full screen: the display mode closest to it.
    void SetResolution(int width, int height, bool fullscreen);
    // The display's modes, smallest first, each size and refresh rate once.
    std::vector<Resolution> resolutions() const;
    Resolution currentResolution() const;

    bool vsync() const { return _vsync; }
    void SetVSync(bool on);

    // The window's close button (or the system asking the program to quit) was used.
    bool closeRequested() const { return _closeRequested; }

    bool focused() const { return _focused; }
    // Called with false when the window loses the keyboard focus, true when it gets it back.
    using FocusListener = std::function<void(bool focused)>;
    int AddFocusListener(FocusListener listener);
    void RemoveFocusListener(int id);

    void SetCursorVisible(bool visible);
    void SetCursorLock(CursorLockMode mode);

    SDL_Window* sdlWindow() const { return _window; }

private:
    static int Watch(void* self, SDL_Event* event);

    SDL_Window* _window = nullptr;
    std::uint32_t _windowId = 0;
    bool _videoStarted = false;
    bool _vsync = true;
    bool _focused = true;
    bool _toggleAsked = false;
    bool _focusChanged = false;
    bool _closeRequested = false;
    int _windowedWidth = 1280;
    int _windowedHeight = 720;
    int _nextListenerId = 1;
    std::vector<std::pair<int, FocusListener>> _focusListeners;
};

}  // namespace engine
