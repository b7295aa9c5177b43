#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// Who draws a window's frames.
enum class WindowDrawing {
    // The accelerated renderer, unless it turns out to draw on the processor itself (Mesa's
    // llvmpipe on a machine without a GPU): our own rasterizer is faster there.
    Automatic,
    // The accelerated renderer whenever one opens, even one that draws in software.
    Accelerated,
    // Our own rasterizer, always.
    Raster,
};
// "auto", "accelerated" or "raster" (the words of the command line); nothing for others.
std::optional<WindowDrawing> ParseWindowDrawing(std::string_view word);

// Whether an OpenGL renderer's name (its GL_RENDERER string: "llvmpipe (LLVM 15.0.6, 256
// bits)", "Mesa Intel(R) UHD Graphics 620", ...) names one that rasterises on the processor.
bool IsSoftwareGlRenderer(std::string_view glRenderer);

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Opens where and as big as the window was when the last run with `remember` ended (in
    // the engine preferences), and stores that again at shutdown (SavePlacement).
    bool remember = false;
    // A PNG for the window's icon, centred on a square if it is not one; none when empty.
    std::filesystem::path icon;
    WindowDrawing drawing = WindowDrawing::Automatic;
};

// The game's window: titled "Skivra", resizable (never below kMinimumWidth × kMinimumHeight,
// never larger than the display's usable area at opening), drawn by an accelerated renderer where
// one exists and draws on a GPU, and by our own rasterizer into the window's surface otherwise
// (WindowDrawing says who may draw). F11 and Alt+Enter toggle full screen. The window watches
// SDL's event queue without taking events from it, so the input module still sees every event;
// what it noticed is applied in Update(), once per frame.
class Window final : public RenderDevice {
public:
    static constexpr int kMinimumWidth = 640;
    static constexpr int kMinimumHeight = 360;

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

    // Stores the windowed size and position and whether it is full screen in the engine
    // preferences, for the next window with `remember`. Does nothing without `remember`.
    void SavePlacement();

    // The window's close button (or the system asking the program to quit) was used.
    bool closeRequested() const { return _closeRequested; }

    bool focused() const { return _focused; }
    // Called with false when the window loses the keyboard focus, true when it gets it back.
    using FocusListener = std::function<void(bool focused)>;
    int AddFocusListener(FocusListener listener);
    void RemoveFocusListener(int id);

    // A message box over the window that waits for the player's OK (a line in the log where
    // no message box can be shown).
    void ShowWarning(const std::string& text);

    void SetCursorVisible(bool visible);
    void SetCursorLock(CursorLockMode mode);

    SDL_Window* sdlWindow() const { return _window; }
    // Why our own rasterizer draws this window ("asked for", "OpenGL draws in software here
    // (llvmpipe ...)", ...); empty when an accelerated renderer draws.
    const std::string& rasterReason() const { return _rasterReason; }

private:
    static int Watch(void* self, SDL_Event* event);
    void SetIcon(const std::filesystem::path& file);
    // The remembered placement over the settings', fitted into a display's usable area.
    struct Placement {
        int x, y, width, height;
        bool fullscreen;
    };
    static Placement Place(const WindowSettings& settings);
    // Opens the accelerated renderer unless it is not wanted, and keeps it if it may draw
    // (true); otherwise says why in _rasterReason.
    bool OpenRenderer(WindowDrawing drawing);

    SDL_Window* _window = nullptr;
    std::uint32_t _windowId = 0;
    bool _videoStarted = false;
    bool _vsync = true;
    bool _focused = true;
    bool _toggleAsked = false;
    bool _focusChanged = false;
    bool _closeRequested = false;
    bool _remember = false;
    int _windowedX = 0;
    int _windowedY = 0;
    int _windowedWidth = 0;
    int _windowedHeight = 0;
    int _nextListenerId = 1;
    std::vector<std::pair<int, FocusListener>> _focusListeners;
    std::string _rasterReason;
};

}  // namespace engine
