#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Window.h"

namespace engine {

enum class RenderBackend { Window, Offscreen, Null };

struct RenderSettings {
    RenderBackend backend = RenderBackend::Null;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::filesystem::path windowIcon;                        // see WindowSettings::icon
    bool rememberWindow = false;                             // see WindowSettings::remember
    WindowDrawing windowDrawing = WindowDrawing::Automatic;  // see WindowSettings::drawing
    // Threads our own rasterizer draws with (offscreen, or a window without acceleration):
    // 0 takes the processor's (at most four), 1 draws on the frame's thread alone.
    int rasterThreads = 0;
};

// The render module's part in the frame:
//   PollInput        the window's full-screen keys and focus changes
//   AfterUpdate      animators and legacy animations advance (events fire)
//   AfterLateUpdate  particles and trails advance, then visibility notifications
//   Render           every camera draws, by depth, through its image effects; then the frame
//                    is kept (for a screenshot). With a picture filter, only the frames it
//                    wants are drawn in pixels; the others are drawn dry (below)
//   Present          the frame is shown
// Visibility comes from the cameras' views, not from drawing, so it is the same with the null
// device as with a window.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(const RenderSettings& settings = {});
    explicit RenderSystem(std::unique_ptr<RenderDevice> device);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The live render system, or null.
    static RenderSystem* Current();

    RenderDevice& device() { return *_device; }
    // The window when frames go to one.
    Window* window();

    void PollInput() override;
    void AfterUpdate() override;
    void AfterLateUpdate() override;
    void Render() override;
    void Present() override;
    void Shutdown() override;

    // Draws every camera onto the device now, without showing the frame.
    void DrawFrame();

    // Which frames Render draws in pixels; unset, every one. A headless run that keeps a few
    // pictures asks for those frames alone: the rest are drawn dry, every seen renderer's Draw
    // running into the list as ever (so what drawing loads, packs into atlases and caches is
    // the same as if every frame were drawn) with nothing sorted, rasterised or kept.
    using PictureFilter = std::function<bool()>;
    void DrawPixelsOnlyWhen(PictureFilter wanted) { _wanted = std::move(wanted); }
    // The frame (Time::frameCount) last drawn in pixels; -1 before the first.
    long lastDrawnFrame() const { return _lastDrawnFrame; }

    // Keeps a copy of every drawn frame, so the last one can be saved at any time.
    void SetKeepLastFrame(bool keep) { _keepLastFrame = keep; }
    const Image& lastFrame() const { return _lastFrame; }
    // Writes the last kept frame as PNG; false (with a log line) when there is none.
    bool SaveScreenshot(const std::string& path) const;

    struct Stats {
        int cameras = 0;
        int renderersDrawn = 0;
        int batches = 0;
    };
    const Stats& lastStats() const { return _stats; }
    // The list every camera's drawing goes through (benchmarks listen to its calls).
    DrawList& drawList() { return _list; }

private:
    void Attach();
    // Every camera's renderers draw into the list; with pixels, the list goes to the device.
    void DrawCameras(bool pixels);

    std::unique_ptr<RenderDevice> _device;
    DrawList _list;
    Image _lastFrame;
    bool _keepLastFrame = false;
    PictureFilter _wanted;
    long _lastDrawnFrame = -1;
    Stats _stats;
};

}  // namespace engine
