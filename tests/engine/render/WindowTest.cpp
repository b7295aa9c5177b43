#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/DataDir.h"
#include "engine/core/Prefs.h"
#include "engine/render/DrawList.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace engine {
namespace {

void PushKey(const Window& window, SDL_Keycode key, Uint16 mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window.sdlWindow());
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

void PushWindowEvent(const Window& window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window.sdlWindow());
    event.window.event = what;
    SDL_PushEvent(&event);
}

// What every kind of window must do, whichever video driver shows it.
void CheckWindow(Window& window) {
    ASSERT_TRUE(window.ok());
    EXPECT_STREQ(SDL_GetWindowTitle(window.sdlWindow()), "Skivra");
    EXPECT_TRUE(SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_RESIZABLE);
    EXPECT_GT(window.width(), 0);
    EXPECT_FALSE(window.resolutions().empty());

    // A frame reaches the back buffer.
    window.Clear({30, 60, 90, 255});
    Image frame;
    ASSERT_TRUE(window.ReadPixels(frame));
    EXPECT_TRUE(
        test::Near(frame.AtScreen(frame.width() / 2, frame.height() / 2), {30, 60, 90, 255}));
    window.Present();

    // F11 and Alt+Enter toggle full screen; a plain Enter does not.
    EXPECT_FALSE(window.fullscreen());
    PushKey(window, SDLK_F11, KMOD_NONE);
    window.Update();
    EXPECT_TRUE(window.fullscreen());
    PushKey(window, SDLK_RETURN, KMOD_LALT);
    window.Update();
    EXPECT_FALSE(window.fullscreen());
    PushKey(window, SDLK_RETURN, KMOD_NONE);
    window.Update();
    EXPECT_FALSE(window.fullscreen());

    // Losing and regaining focus is reported once each, in order.
    std::string seen;
    const int id = window.AddFocusListener([&](bool focused) { seen += focused ? "+" : "-"; });
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    window.Update();
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    window.Update();
    EXPECT_FALSE(window.focused());
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    window.Update();
    window.RemoveFocusListener(id);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    window.Update();
    // The first "gained" may or may not count, depending on whether the window started focused.
    EXPECT_TRUE(seen == "-+" || seen == "+-+") << seen;

    // The close button asks the program to quit.
    EXPECT_FALSE(window.closeRequested());
    PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    window.Update();
    EXPECT_TRUE(window.closeRequested());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(WindowTest, OpensAndBehavesWithTheDummyDriver) {
    // The test environment sets SDL_VIDEODRIVER=dummy: SDL's framebuffer, no acceleration, so
    // our own rasterizer draws.
    WindowSettings settings;
    settings.width = 320;
    settings.height = 200;
    Window window(settings);
    CheckWindow(window);
    EXPECT_EQ(window.driverName(), "raster");
    EXPECT_FALSE(window.rasterReason().empty());

    // Asking for the accelerated renderer where there is none still gives a window.
    settings.drawing = WindowDrawing::Accelerated;
    Window accelerated(settings);
    EXPECT_TRUE(accelerated.ok());
    EXPECT_EQ(accelerated.driverName(), "raster");
}

TEST(WindowTest, OpenGlRenderersThatDrawInSoftwareAreKnownByName) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"Google SwiftShader", true},
        {"GDI Generic", true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Apple M1", false},
        {"", false},  // nothing to go by: the accelerated renderer is trusted
    };
    for (const auto& [name, software] : cases)
        EXPECT_EQ(IsSoftwareGlRenderer(name), software) << name;
}

TEST(WindowTest, DrawingIsChosenByWord) {
    EXPECT_EQ(ParseWindowDrawing("auto"), WindowDrawing::Automatic);
    EXPECT_EQ(ParseWindowDrawing("accelerated"), WindowDrawing::Accelerated);
    EXPECT_EQ(ParseWindowDrawing("raster"), WindowDrawing::Raster);
    for (const char* wrong : {"", "Raster", "opengl", "software", "auto "})
        EXPECT_FALSE(ParseWindowDrawing(wrong)) << wrong;
}

// The window's placement, kept in the engine preferences of a data directory of its own.
class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/skivra-window-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        DataDir::SetOverride(dir);
        Prefs::Reload();
        SDL_Rect usable{};
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
        display = usable;
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        DataDir::SetOverride({});
        Prefs::Reload();
        std::filesystem::remove_all(dir);
    }
    static SDL_Rect Bounds(const Window& w) {
        SDL_Rect r;
        SDL_GetWindowPosition(w.sdlWindow(), &r.x, &r.y);
        SDL_GetWindowSize(w.sdlWindow(), &r.w, &r.h);
        return r;
    }
    std::filesystem::path dir;
    SDL_Rect display{};
};

TEST_F(WindowPlacementTest, TheWindowFitsTheDisplaysUsableAreaAndKeepsAMinimumSize) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {display.w + 500, display.h + 300, display.w, display.h},
        {100, 50, Window::kMinimumWidth, Window::kMinimumHeight},
        {700, 400, 700, 400},
    };
    for (const Case& c : cases) {
        WindowSettings settings;
        settings.width = c.width;
        settings.height = c.height;
        Window window(settings);
        ASSERT_TRUE(window.ok());
        const SDL_Rect r = Bounds(window);
        EXPECT_EQ(r.w, c.expectedWidth) << c.width;
        EXPECT_EQ(r.h, c.expectedHeight) << c.height;
    }
}

TEST_F(WindowPlacementTest, ARememberingWindowOpensAsTheLastOneWasLeft) {
    WindowSettings settings;
    settings.remember = true;
    {
        Window first(settings);
        ASSERT_TRUE(first.ok());
        SDL_SetWindowSize(first.sdlWindow(), 700, 380);
        SDL_SetWindowPosition(first.sdlWindow(), display.x + 20, display.y + 30);
        first.SetFullscreen(true);
        first.SavePlacement();
    }
    EXPECT_EQ(Prefs::GetInt("Window.Width"), 700);
    Prefs::Reload();  // as a new run would find them
    {
        Window second(settings);
        EXPECT_TRUE(second.fullscreen());
        second.SetFullscreen(false);
        const SDL_Rect r = Bounds(second);
        EXPECT_EQ(r.w, 700);
        EXPECT_EQ(r.h, 380);
        EXPECT_EQ(r.x, display.x + 20);
        EXPECT_EQ(r.y, display.y + 30);
    }

    // A place on a display that is gone, or a size larger than this one, is brought back.
    Prefs::SetInt("Window.X", display.x + display.w + 4000);
    Prefs::SetInt("Window.Width", display.w * 3);
    Prefs::SetInt("Window.Fullscreen", 0);
    Window third(settings);
    const SDL_Rect r = Bounds(third);
    EXPECT_EQ(r.w, display.w);
    EXPECT_GE(r.x, display.x);
    EXPECT_LE(r.x + r.w, display.x + display.w);

    // Without `remember` nothing is read or stored.
    Prefs::DeleteAll();
    WindowSettings plain;
    Window fourth(plain);
    fourth.SavePlacement();
    EXPECT_FALSE(Prefs::HasKey("Window.Width"));
}

// Holds SDL's video open over several windows in one process: SDL does not always reopen the
// X display once the last window closed it.
struct VideoHeld {
    VideoHeld() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    ~VideoHeld() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok = false;
};

// Run as a child under xvfb-run by the test below: the accelerated renderer's window and the
// window as it chooses by itself.
TEST(WindowTest, RealWindowChild) {
    if (!std::getenv("SKIVRA_XVFB_CHILD")) GTEST_SKIP() << "runs only as the Xvfb child";
    const VideoHeld video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    for (const WindowDrawing drawing : {WindowDrawing::Accelerated, WindowDrawing::Automatic}) {
        WindowSettings settings;
        settings.drawing = drawing;
        Window window(settings);
        CheckWindow(window);
        std::printf("window renderer under Xvfb: %s %s\n", window.driverName().c_str(),
                    window.rasterReason().c_str());
    }
}

// One scene of everything sprites do (scaled, turned, mirrored, tinted, half clear, added),
// on a target of the device's size.
void DrawScene(RenderDevice& device) {
    Image picture(40, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            picture.Set(x, y,
                        {static_cast<std::uint8_t>(x * 6),
                         static_cast<std::uint8_t>((x / 4 + y / 4) % 2 ? 230 : 40),
                         static_cast<std::uint8_t>(y * 10),
                         static_cast<std::uint8_t>(x < 8 ? 30 * x : 255)});
    const auto texture = std::make_shared<Texture>(std::move(picture), "scene");
    DrawList list;
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    auto add = [&](float cx, float cy, float hw, float hh, float degrees, SDL_Color c,
                   BlendMode blend, bool mirror) {
        const float cs = std::cos(degrees * 3.14159265f / 180),
                    sn = std::sin(degrees * 3.14159265f / 180);
        const float lx[4] = {-hw, hw, hw, -hw}, ly[4] = {hh, hh, -hh, -hh};
        const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
        SDL_Vertex q[4];
        for (int i = 0; i < 4; ++i)
            q[i] = {{cx + lx[i] * cs - ly[i] * sn, cy + lx[i] * sn + ly[i] * cs},
                    c,
                    {mirror ? 1 - u[i] : u[i], v[i]}};
        list.AddTriangles({}, texture, blend, q, quad);
    };
    const SDL_Color white{255, 255, 255, 255};
    add(100, 80, 60, 36, 0, white, BlendMode::Alpha, false);                    // larger
    add(240, 80, 15, 9, 0, white, BlendMode::Alpha, true);                      // smaller, mirrored
    add(120, 200, 70, 40, 30, {255, 200, 120, 255}, BlendMode::Alpha, false);   // turned, tinted
    add(260, 200, 50, 30, -70, {255, 255, 255, 140}, BlendMode::Alpha, false);  // half clear
    add(180, 140, 60, 60, 10, {120, 160, 255, 200}, BlendMode::Additive, false);
    device.Clear({40, 70, 110, 255});
    list.Submit(device);
}

// The scene drawn in the window and on an offscreen device of its size; what each drew.
bool DrawOnBoth(Window& window, Image& inWindow, Image& offscreenFrame) {
    OffscreenDevice offscreen(window.width(), window.height());
    DrawScene(window);
    DrawScene(offscreen);
    return window.ReadPixels(inWindow) && offscreen.ReadPixels(offscreenFrame);
}

// Run as a child under xvfb-run: the window's accelerated renderer and our rasterizer draw
// the same scene to within a small difference per pixel.
TEST(WindowTest, RasterMatchesTheWindowChild) {
    if (!std::getenv("SKIVRA_XVFB_CHILD")) GTEST_SKIP() << "runs only as the Xvfb child";
    WindowSettings settings;
    settings.width = 320;
    settings.height = 280;
    settings.drawing = WindowDrawing::Accelerated;
    Window window(settings);
    ASSERT_TRUE(window.ok());
    if (window.driverName() == "raster") GTEST_SKIP() << "no accelerated renderer to compare";
    Image a, b;
    ASSERT_TRUE(DrawOnBoth(window, a, b));
    double total = 0;
    int far = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Pixel p = a.At(x, y), q = b.At(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            total += d;
            far += d > 24;
        }
    }
    const double pixels = static_cast<double>(a.width()) * a.height();
    std::printf("%s against raster: mean %.2f, %d of %.0f pixels beyond 24\n",
                window.driverName().c_str(), total / pixels, far, pixels);
    EXPECT_LT(total / pixels, 1.5);
    EXPECT_LT(far, pixels * 0.005);  // only along shapes' edges
}

// Xvfb's OpenGL is Mesa's, drawn on the processor: a window left to choose draws with our
// rasterizer instead, shows exactly what the offscreen device draws, and hands it to the
// screen as it is.
TEST(WindowTest, SoftwareOpenGlGivesWayToOurRasterizerChild) {
    if (!std::getenv("SKIVRA_XVFB_CHILD")) GTEST_SKIP() << "runs only as the Xvfb child";
    WindowSettings settings;
    settings.width = 320;
    settings.height = 280;
    Window window(settings);
    ASSERT_TRUE(window.ok());
    if (window.rasterReason().starts_with("no accelerated renderer"))
        GTEST_SKIP() << "this X server has no OpenGL at all: " << window.rasterReason();
    EXPECT_EQ(window.driverName(), "raster");
    EXPECT_TRUE(window.rasterReason().starts_with("OpenGL draws in software here ("))
        << window.rasterReason();
    std::printf("the window chose: %s\n", window.rasterReason().c_str());

    Image a, b;
    ASSERT_TRUE(DrawOnBoth(window, a, b));
    ASSERT_EQ(a.width(), b.width());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.pitch()) * a.height()), 0);

    // What goes to the screen: the window's surface after Present, in its own layout.
    window.Present();
    SDL_Surface* surface = SDL_GetWindowSurface(window.sdlWindow());
    ASSERT_NE(surface, nullptr);
    int different = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            Uint32 shown = 0;
            std::memcpy(&shown,
                        static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                            x * surface->format->BytesPerPixel,
                        surface->format->BytesPerPixel);
            Uint8 r, g, bl;
            SDL_GetRGB(shown, surface->format, &r, &g, &bl);
            const Pixel want = b.At(x, y);
            different += r != want.r || g != want.g || bl != want.b;
        }
    }
    EXPECT_EQ(different, 0) << SDL_GetPixelFormatName(surface->format->format);
}

std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

TEST(WindowTest, OpensARealWindowUnderXvfb) {
    if (std::getenv("SKIVRA_XVFB_CHILD")) GTEST_SKIP() << "already the child";
    const std::string xvfbRun = FindProgram("xvfb-run");
    if (xvfbRun.empty() || FindProgram("Xvfb").empty()) {
        GTEST_SKIP() << "Xvfb is not installed: the real-window smoke test was skipped";
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // One X server for each child: SDL does not always reopen the display in one process.
    for (const char* child :
         {"WindowTest.RealWindowChild", "WindowTest.RasterMatchesTheWindowChild",
          "WindowTest.SoftwareOpenGlGivesWayToOurRasterizerChild"}) {
        // Mesa and dbus leak under X11 in ways ASan cannot be told about: no leak check there.
        const std::string command = xvfbRun +
                                    " -a -s '-screen 0 1280x720x24' env SDL_VIDEODRIVER=x11 " +
                                    "ASAN_OPTIONS=detect_leaks=0 SKIVRA_XVFB_CHILD=1 '" + self +
                                    "' --gtest_filter=" + child;
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << command;
    }
}

}  // namespace
}  // namespace engine
