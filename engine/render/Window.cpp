/*
 * Opens an SDL window and settles how frames reach it: through an SDL renderer, or through a
 * canvas in memory that Present copies into the window's surface. The constructor starts video,
 * works out the placement, creates the window, chooses who draws and adds the event watch last; if
 * it stops before there is a window, ok() stays false. Watch sets flags while SDL pumps events,
 * and Update later carries out the toggle and tells the focus listeners. The windowed size and
 * position are kept apart from the full-screen state, both for leaving full screen and for
 * SavePlacement.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace engine {

namespace {

// Place reads these by index and SavePlacement writes its values in the same order, so the two
// must change together with this list.
constexpr const char* kPlacementKeys[] = {"Window.X", "Window.Y", "Window.Width", "Window.Height",
                                          "Window.Fullscreen"};

// The GL_RENDERER of the OpenGL context an SDL renderer draws with; empty for renderers of
// other kinds (Direct3D, Metal) and when it cannot be asked.
std::string GlRendererName(SDL_Renderer* renderer, SDL_Window* window) {
    SDL_RendererInfo info;
    // The prefix also takes in SDL's "opengles" renderers. Both this test and the one for a
    // current context come before glGetString, which has no meaningful answer without a context.
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        !std::string_view(info.name).starts_with("opengl"))
        return {};
    // SDL's OpenGL renderers leave their context current on the window once made.
    if (!SDL_GL_GetCurrentContext() || SDL_GL_GetCurrentWindow() != window) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    // An empty name matches nothing in IsSoftwareGlRenderer, so a renderer that cannot be asked is
    // kept.
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

// The match is exact, case included: "Auto" gives nothing, which lets the caller tell an unknown
// word from a choice.
std::optional<WindowDrawing> ParseWindowDrawing(std::string_view word) {
    if (word == "auto") return WindowDrawing::Automatic;
    if (word == "accelerated") return WindowDrawing::Accelerated;
    if (word == "raster") return WindowDrawing::Raster;
    return std::nullopt;
}

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
    std::string name(glRenderer);
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can be. The names in the table below must be in lower case, since they are compared with
    // this lowered copy.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Mesa's llvmpipe, softpipe and swrast (also under zink: "zink (llvmpipe ...)"), Google's
    // SwiftShader, Windows' own OpenGL 1.1 and its WARP driver, and the "Software Rasterizer"
    // and "Apple Software Renderer" names.
    constexpr std::array<std::string_view, 8> kSoftware = {"llvmpipe",
                                                           "softpipe",
                                                           "swrast",
                                                           "swiftshader",
                                                           "gdi generic",
                                                           "microsoft basic render",
                                                           "software rasterizer",
                                                           "software renderer"};
    // A match anywhere in the name counts, because drivers add versions and details around it:
    // "llvmpipe (LLVM 15.0.6, 256 bits)" is found by "llvmpipe".
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view software) {
        return name.find(software) != std::string::npos;
    });
}

// Works in a fixed order: choose stored or given values, find the display, fit the size to its
// usable area, then fit the position, which depends on the final size.
Window::Placement Window::Place(const WindowSettings& settings) {
    Placement p{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                settings.fullscreen};
    // The width key stands for the whole set, as SavePlacement writes all five together.
    const bool remembered = settings.remember && Prefs::HasKey(kPlacementKeys[2]);
    if (remembered) {
        p = {Prefs::GetInt(kPlacementKeys[0]), Prefs::GetInt(kPlacementKeys[1]),
             Prefs::GetInt(kPlacementKeys[2]), Prefs::GetInt(kPlacementKeys[3]),
             Prefs::GetInt(kPlacementKeys[4]) != 0};
    }
    // The display the window was on, if it is still there; else the first.
    int display = 0;
    SDL_Rect area{0, 0, p.width, p.height};
    for (int i = 0; remembered && i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        const SDL_Point corner{p.x, p.y};
        // Tests the top left corner against the display's full bounds, not the usable area. A
        // corner under a task bar therefore still selects this display, though the window is then
        // centred on it below.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
            display = i;
            break;
        }
    }
    const bool known = SDL_GetDisplayUsableBounds(display, &area) == 0 && area.w > 0 && area.h > 0;
    // With no usable area to go by, the area becomes the window's own size raised to the minimum,
    // so the two lines below do no more than apply that minimum.
    if (!known) area = {0, 0, std::max(p.width, kMinimumWidth), std::max(p.height, kMinimumHeight)};
    // The area is applied last and wins over the minimum where they conflict. The position step
    // relies on this: with a width no larger than area.w, the window cannot be pushed past the
    // left edge.
    p.width = std::min(std::max(p.width, kMinimumWidth), area.w);
    p.height = std::min(std::max(p.height, kMinimumHeight), area.h);
    const SDL_Point corner{p.x, p.y};
    // A corner outside the area, as when its display was unplugged, is given up and the window is
    // centred instead.
    if (!remembered || !SDL_PointInRect(&corner, &area)) {
        p.x = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        p.y = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    } else {
        // Wholly inside the usable area, title bar and all.
        p.x = std::min(p.x, area.x + area.w - p.width);
        // For an area from 0 to 1040 and a height of 720, a stored y of 500 becomes 320, so the
        // bottom edge lands on 1040.
        p.y = std::min(p.y, area.y + area.h - p.height);
    }
    return p;
}

Window::Window(const WindowSettings& settings)
    : _vsync(settings.vsync), _remember(settings.remember) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start video: ") + SDL_GetError());
        return;
    }
    // Tells the destructor that there is a video subsystem to quit, even if the constructor
    // returns before a window exists.
    _videoStarted = true;
    // With no display SDL falls back to its "offscreen" driver: a window nobody can see or
    // close. That is no window at all.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && std::string_view(driver) == "offscreen") {
        Log::Error("Cannot open the window: no display (SDL chose its offscreen video driver)");
        return;
    }
    const Placement place = Place(settings);
    _windowedWidth = place.width;
    _windowedHeight = place.height;
    std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow("Skivra", place.x, place.y, place.width, place.height, flags);
    if (!_window) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(_window, kMinimumWidth, kMinimumHeight);
    // Full screen from the start: leaving it goes back to the place asked for.
    _windowedX = place.x;
    _windowedY = place.y;
    // The placement may hold SDL's "centred" markers instead of coordinates, so a windowed start
    // asks where the window really went. A full-screen start keeps the markers, which
    // SDL_SetWindowPosition accepts later as well.
    if (!place.fullscreen) SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
    // Events carry the window's number, not its pointer, and the watch sees those of other windows
    // too.
    _windowId = SDL_GetWindowID(_window);
    if (!settings.icon.empty()) SetIcon(settings.icon);
    // A window surface (ours, when there is no acceleration) goes to the screen as it is;
    // SDL would otherwise show it through an OpenGL texture, drawn in software where there is
    // no GPU. Accelerated renderers do not use the window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    OpenRenderer(settings.drawing);
    if (!_renderer) {
        // Our own rasterizer draws, into the window's own surface.
        if (SDL_GetWindowSurface(_window)) {
            _canvas = std::make_unique<SoftwareCanvas>(width(), height());
            Log::Info("The window draws with our own rasterizer: " + _rasterReason);
        } else if (const std::string error = SDL_GetError();
                   settings.drawing == WindowDrawing::Automatic &&
                   OpenRenderer(WindowDrawing::Accelerated)) {
            // Reached in Automatic alone: the second try as Accelerated accepts an OpenGL renderer
            // that was turned down for drawing in software. The surface's error was copied first
            // because that try may replace SDL's last error.
            Log::Warning("The window has no surface for our own rasterizer (" + error +
                         "): the accelerated renderer draws after all");
        } else {
            Log::Error("Cannot draw in the window: " + error);
        }
    }
    // Focus may have arrived before the watch was added, so the starting state is read once here.
    // No change is flagged, so listeners hear nothing about it.
    _focused = (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) != 0 ||
               SDL_GetKeyboardFocus() == _window;
    // The same function and pointer must be given to SDL_DelEventWatch to take the watch away
    // again.
    SDL_AddEventWatch(&Window::Watch, this);
}

// A renderer has to be created before it can be judged, since its flags and its OpenGL name are
// known only then. One that is refused is destroyed again.
bool Window::OpenRenderer(WindowDrawing drawing) {
    if (drawing == WindowDrawing::Raster) {
        _rasterReason = "asked for";
        return false;
    }
    std::uint32_t accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (_vsync) accelerated |= SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(_window, -1, accelerated);
    if (!_renderer) {
        // The dummy video driver and machines without OpenGL end up here.
        _rasterReason = std::string("no accelerated renderer (") + SDL_GetError() + ")";
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        // SDL was told to use its software renderer: ours draws the same, faster.
        _rasterReason = "SDL's renderer is its software one";
    } else if (const std::string gl = GlRendererName(_renderer, _window);
               drawing == WindowDrawing::Automatic && IsSoftwareGlRenderer(gl)) {
        // Accelerated does not come here and keeps such a renderer, while SDL's own software
        // renderer is refused in both modes.
        _rasterReason = "OpenGL draws in software here (" + gl + ")";
    } else {
        // An earlier refusal may have left a reason here, and an empty one means that an
        // accelerated renderer draws.
        _rasterReason.clear();
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    // SDL does not let a window use its surface and a renderer together, so this one must go
    // before the surface is asked for.
    SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    return false;
}

Window::~Window() {
    // Comes first, so that no event reaches an object being taken apart. After it things go in
    // reverse order of making: renderer, window, video. A window exists exactly when the watch was
    // added, hence the test.
    if (_window) SDL_DelEventWatch(&Window::Watch, this);
    ReleaseEffects();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetIcon(const std::filesystem::path& file) {
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    const Surface image(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!image) {
        Log::Warning("Cannot read the window icon " + file.string() + ": " + IMG_GetError());
        return;
    }
    const int side = std::max(image->w, image->h);
    const Surface square(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32),
                         SDL_FreeSurface);
    if (!square) return;
    // Copies the alpha values as they are; blending would mix the picture with the empty square.
    SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_NONE);
    // A 64 × 32 picture gives a side of 64 and lands at (0, 16).
    SDL_Rect at{(side - image->w) / 2, (side - image->h) / 2, image->w, image->h};
    SDL_BlitSurface(image.get(), nullptr, square.get(), &at);
    SDL_SetWindowIcon(_window, square.get());
}

int Window::width() const {
    int w = 0, h = 0;
    // Both branches give pixels rather than window units, which differ on high-density displays.
    if (_renderer) {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    } else if (_window) {
        SDL_GetWindowSizeInPixels(_window, &w, &h);
    }
    // At least 1, even with no window or an empty one, so callers can divide by it and the canvas
    // is not given a zero size.
    return std::max(1, w);
}

int Window::height() const {
    int w = 0, h = 0;
    if (_renderer) {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    } else if (_window) {
        SDL_GetWindowSizeInPixels(_window, &w, &h);
    }
    return std::max(1, h);
}

namespace {
// Our frame (RGBA bytes) into a window surface of another layout, row by row.
void CopyFrame(const Image& frame, SDL_Surface* surface) {
    // Frame and surface can differ in size between a resize and the next Update, so just the part
    // they share is copied.
    const int w = std::min(frame.width(), surface->w);
    const int h = std::min(frame.height(), surface->h);
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
        // Blue, green, red, alpha in memory: red and blue change places.
        for (int y = 0; y < h; ++y) {
            // Rows are found by pitch, in bytes, as either side may have padding after its last
            // pixel.
            const auto* from = reinterpret_cast<const Uint32*>(frame.data() + y * frame.pitch());
            auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                 y * surface->pitch);
            for (int x = 0; x < w; ++x) {
                const Uint32 p = from[x];
                // Green and alpha stay put while the outer two bytes swap. Opaque red read as
                // 0xFF0000FF becomes 0xFFFF0000.
                to[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
            }
        }
    } else {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, frame.data(), frame.pitch(), format,
                          surface->pixels, surface->pitch);
    }
}
}  // namespace

void Window::Present() {
    if (_renderer) {
        SDL_RenderPresent(_renderer);
        return;
    }
    if (!_canvas || !_window) return;
    SDL_Surface* surface = SDL_GetWindowSurface(_window);  // anew after every resize
    if (!surface) return;
    // A surface that cannot be locked costs this one frame; the next Present tries again.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    CopyFrame(_canvas->frame(), surface);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(_window);
}

// Runs inside SDL's event pump: only note what happened, act on it in Update().
int Window::Watch(void* self, SDL_Event* event) {
    // SDL takes a plain function, so the method is static and gets its window back from the
    // pointer given when the watch was added.
    auto* window = static_cast<Window*>(self);
    if (event->type == SDL_QUIT) window->_closeRequested = true;
    // SDL sends SDL_QUIT by itself when the last window closes; with another window still open,
    // this event is the sign that ours was closed.
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == window->_windowId &&
        event->window.event == SDL_WINDOWEVENT_CLOSE) {
        window->_closeRequested = true;
    }
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == window->_windowId) {
        // Comparing with the known state keeps a repeated event from being reported as a change.
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST && window->_focused) {
            window->_focused = false;
            window->_focusChanged = true;
        } else if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !window->_focused) {
            window->_focused = true;
            window->_focusChanged = true;
        }
    } else if (event->type == SDL_KEYDOWN && event->key.repeat == 0 &&
               event->key.windowID == window->_windowId) {
        const SDL_Keycode key = event->key.keysym.sym;
        const bool alt = (event->key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
            // Flipped rather than set, so two presses before the next Update cancel out. Held keys
            // do not count, as repeats are filtered above.
            window->_toggleAsked = !window->_toggleAsked;
        }
    }
    // SDL ignores what a watch returns; the event stays in the queue either way.
    return 1;
}

void Window::Update() {
    if (!_window) return;
    // Our rasterizer's frame follows the window's size.
    if (_canvas && (_canvas->width() != width() || _canvas->height() != height()))
        _canvas->Resize(width(), height());
    if (_toggleAsked) {
        // Cleared before the switch, so a press noted during it waits for the next Update instead
        // of being lost.
        _toggleAsked = false;
        ToggleFullscreen();
    }
    if (_focusChanged) {
        _focusChanged = false;
        // Copied so that all listeners in this round hear the same value. Several changes since
        // the last Update are told once, with the latest state.
        const bool focused = _focused;
        // A listener may remove itself while being told.
        const auto listeners = _focusListeners;
        // As the copy is walked, a listener that another one removes during this round is still
        // called this time.
        for (const auto& [id, listener] : listeners) listener(focused);
    }
}

bool Window::fullscreen() const {
    // SDL's desktop full-screen flag contains this bit, so both kinds of full screen are found.
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool on) {
    // Asking for full screen twice must stop here, or the full-screen size would overwrite the
    // remembered windowed one.
    if (!_window || on == fullscreen()) return;
    if (on) {
        // Read before the switch, while the window still has its windowed size and place.
        SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
        SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
        if (SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Log::Warning(std::string("Cannot switch to full screen: ") + SDL_GetError());
        }
    } else {
        // Full screen is left first, so that the size and position apply to the windowed state.
        SDL_SetWindowFullscreen(_window, 0);
        SDL_SetWindowSize(_window, _windowedWidth, _windowedHeight);
        SDL_SetWindowPosition(_window, _windowedX, _windowedY);
    }
}

void Window::SavePlacement() {
    if (!_window || !_remember) return;
    const bool full = fullscreen();
    // In full screen the fields still hold the last windowed placement, and that is what gets
    // stored.
    if (!full) {
        SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
        SDL_GetWindowPosition(_window, &_windowedX, &_windowedY);
    }
    const int values[] = {_windowedX, _windowedY, _windowedWidth, _windowedHeight, full ? 1 : 0};
    for (std::size_t i = 0; i < std::size(values); ++i) Prefs::SetInt(kPlacementKeys[i], values[i]);
    Prefs::Save();
}

void Window::SetResolution(int width, int height, bool on) {
    if (!_window || width <= 0 || height <= 0) return;
    if (!on) {
        // Remembered here too, so a later trip through full screen does not bring back an older
        // size.
        _windowedWidth = width;
        _windowedHeight = height;
        SDL_SetWindowFullscreen(_window, 0);
        SDL_SetWindowSize(_window, width, height);
        return;
    }
    SDL_DisplayMode wanted{};
    // The fields left at zero, such as the refresh rate, tell SDL that there is no preference.
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(_window));
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest)) {
        // The mode is set before entering, as real full screen uses it on the way in. If there is
        // no match, or the switch fails, control falls through to desktop full screen.
        SDL_SetWindowDisplayMode(_window, &closest);
        if (SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN) == 0) return;
    }
    // No such mode: full screen at the desktop's own size.
    SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::vector<Resolution> Window::resolutions() const {
    std::vector<Resolution> list;
    const int display = _window ? std::max(0, SDL_GetWindowDisplayIndex(_window)) : 0;
    // Negative on failure, in which case the loop does not run and the fallback at the end fills
    // the list.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        const Resolution r{mode.w, mode.h, mode.refresh_rate};
        // Modes that differ in pixel format alone look equal here and are kept once.
        if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
    }
    std::sort(list.begin(), list.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    // Callers can count on at least one entry.
    if (list.empty()) list.push_back(currentResolution());
    return list;
}

Resolution Window::currentResolution() const {
    SDL_DisplayMode mode;
    const int display = _window ? std::max(0, SDL_GetWindowDisplayIndex(_window)) : 0;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0) return {mode.w, mode.h, mode.refresh_rate};
    // Without a display mode, the size of the drawing area stands in and the rate is unknown.
    return {width(), height(), 0};
}

void Window::SetVSync(bool on) {
    _vsync = on;
    // With our own rasterizer the wish is stored and nothing else changes.
    if (_renderer) SDL_RenderSetVSync(_renderer, on ? 1 : 0);
}

int Window::AddFocusListener(FocusListener listener) {
    // Numbers go up and are not handed out again, so an old one cannot remove somebody else's
    // listener.
    const int id = _nextListenerId++;
    _focusListeners.emplace_back(id, std::move(listener));
    return id;
}

void Window::RemoveFocusListener(int id) {
    // An unknown number removes nothing, so removing twice does no harm.
    std::erase_if(_focusListeners, [id](const auto& entry) { return entry.first == id; });
}

void Window::ShowWarning(const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Skivra", text.c_str(), _window) != 0)
        Log::Warning("Cannot show the message \"" + text + "\": " + SDL_GetError());
}

void Window::SetCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::SetCursorLock(CursorLockMode mode) {
    if (!_window) return;
    // Both states are set at each call, so going from Locked to Confined also ends relative mode,
    // and None ends both.
    SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(_window, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
}

}  // namespace engine
