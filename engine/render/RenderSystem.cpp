/*
 * Runs the render module's share of a frame and owns the device that share draws to. Animation
 * advances first, then particles and trails, then visibility; drawing comes last and passes each
 * camera's renderers through one DrawList to the device. The newest system publishes itself
 * through a static pointer and its device through Screen, so other code reaches both without being
 * handed them. The list and the stats are members reused from frame to frame: the list is emptied
 * for each camera, the stats once per drawing pass.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {
RenderSystem*& TheSystem() {
    static RenderSystem* system = nullptr;
    return system;
}

// Never returns null. When the window fails to open, the fallback null device takes the same width
// and height, so cameras still project onto the size that was asked for.
std::unique_ptr<RenderDevice> MakeDevice(const RenderSettings& settings) {
    switch (settings.backend) {
        case RenderBackend::Window: {
            WindowSettings w;
            w.width = settings.width;
            w.height = settings.height;
            w.fullscreen = settings.fullscreen;
            w.vsync = settings.vsync;
            w.icon = settings.windowIcon;
            w.remember = settings.rememberWindow;
            w.drawing = settings.windowDrawing;
            auto window = std::make_unique<Window>(w);
            if (window->ok()) return window;
            Log::Error("No window could be opened: running without one");
            return std::make_unique<NullDevice>(settings.width, settings.height);
        }
        case RenderBackend::Offscreen:
            return std::make_unique<OffscreenDevice>(settings.width, settings.height);
        case RenderBackend::Null:
            break;
    }
    return std::make_unique<NullDevice>(settings.width, settings.height);
}

Pixel ToPixel(Color c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}
}  // namespace

RenderSystem::RenderSystem(const RenderSettings& settings) : _device(MakeDevice(settings)) {
    // A device without a software canvas returns null here, and the thread count is then ignored.
    if (SoftwareCanvas* canvas = _device->canvas()) canvas->SetThreads(settings.rasterThreads);
    Attach();
}

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : _device(std::move(device)) {
    // The other methods use _device without a null check, so a null argument is replaced here.
    if (!_device) _device = std::make_unique<NullDevice>();
    Attach();
}

// Attaching replaces whatever system and device were current before: the last one constructed
// wins.
void RenderSystem::Attach() {
    RegisterRenderTypes();
    TheSystem() = this;
    Screen::SetDevice(_device.get());
}

RenderSystem::~RenderSystem() {
    // Both pointers are cleared only if they still refer to this system. If A is made, then B,
    // destroying A must leave B current.
    if (TheSystem() == this) TheSystem() = nullptr;
    if (Screen::device() == _device.get()) Screen::SetDevice(nullptr);
}

RenderSystem* RenderSystem::Current() {
    return TheSystem();
}

Window* RenderSystem::window() {
    return _device->kind() == DeviceKind::Window ? static_cast<Window*>(_device.get()) : nullptr;
}

void RenderSystem::PollInput() {
    if (Window* w = window()) {
        // Events stay queued for the input module; the window only watches them go by.
        SDL_PumpEvents();
        w->Update();
        if (w->closeRequested()) Application::Quit();
    }
}

void RenderSystem::AfterUpdate() {
    Animator::AdvanceAll(Time::deltaTime(), Time::unscaledDeltaTime());
    Animation::AdvanceAll(Time::deltaTime());
}

void RenderSystem::AfterLateUpdate() {
    ParticleSystem::SimulateAll(Time::deltaTime(), Time::unscaledDeltaTime(), _device->draws());
    TrailRenderer::AdvanceAll(Time::time());
    // Runs last because it reads the renderers' bounds, which the two calls above may have
    // changed.
    Renderer::UpdateVisibility();
}

void RenderSystem::DrawFrame() {
    if (_device->draws()) DrawCameras(true);
}

void RenderSystem::DrawCameras(bool pixels) {
    _stats = {};
    const int w = _device->width();
    const int h = _device->height();
    const std::vector<Camera*> cameras = Camera::allCameras();
    if (pixels) {
        // Black where no camera clears; not needed when the first one fills the whole target.
        bool filled = false;
        if (!cameras.empty() && cameras.front()->clearFlags == CameraClearFlags::SolidColor) {
            const Projection first = cameras.front()->ProjectionFor(w, h);
            // On a 1280x720 target, a first camera covering all of it makes the black clear
            // needless; one only 640 pixels wide leaves the other half unpainted, so the clear
            // stays.
            filled = first.pixelX <= 0 && first.pixelY <= 0 && first.pixelWidth >= w &&
                     first.pixelHeight >= h;
        }
        if (!filled) _device->Clear({0, 0, 0, 255});
    }

    for (Camera* camera : cameras) {
        ++_stats.cameras;
        const Projection projection = camera->ProjectionFor(w, h);
        EffectSettings effects;
        for (ImageEffect* effect : camera->GetComponents<ImageEffect>()) {
            if (effect->enabled()) effect->Contribute(effects);
        }
        // Capture starts before the background fill so that the fill goes through the effects too.
        // If BeginEffects returns false the camera draws directly, and EndEffects is skipped
        // below.
        const bool captured = pixels && effects.any() && _device->BeginEffects();

        // The camera's rectangle, in rows from the top.
        const SDL_Rect clip{static_cast<int>(projection.pixelX),
                            static_cast<int>(h - projection.pixelY - projection.pixelHeight),
                            static_cast<int>(projection.pixelWidth),
                            static_cast<int>(projection.pixelHeight)};
        if (pixels) {
            // Projection rows count from the bottom, hence the subtraction above: on a target 720
            // high, a camera with pixelY 0 and pixelHeight 360 gets a clip starting at row 360.
            _device->SetClip(&clip);
            if (camera->clearFlags == CameraClearFlags::SolidColor) {
                Pixel bg = ToPixel(camera->backgroundColor);
                // The fill is opaque whatever alpha the camera's colour carries.
                bg.a = 255;
                _device->FillRect(clip, bg);
            }
        }

        // Without this, a camera would submit the previous camera's quads again.
        _list.Clear();
        const RenderContext context(projection, _list, static_cast<float>(h), camera);
        for (Renderer* renderer : Renderer::enabledRenderers()) {
            if (!camera->Sees(renderer->gameObject().layer())) continue;
            RenderBounds bounds;
            if (!renderer->GetBounds(bounds)) continue;
            // The view is taken at the renderer's own depth. The test runs per camera, so a
            // renderer seen by two cameras is drawn and counted twice.
            if (!projection.ViewAt(bounds.z).Overlaps(bounds.rect)) continue;
            renderer->Draw(context);
            ++_stats.renderersDrawn;
        }
        // A dry pass ends here for this camera: Draw has run for each renderer in view, but
        // nothing is submitted and batches stays 0.
        if (!pixels) continue;
        _list.Submit(*_device);
        _stats.batches += static_cast<int>(_list.lastBatchCount());
        // The clip is lifted before the effects end, so it confines only this camera's own
        // drawing.
        _device->SetClip(nullptr);
        if (captured) _device->EndEffects(effects);
    }
    // A dry pass leaves the last drawn frame number and the kept image as they were.
    if (!pixels) return;
    _lastDrawnFrame = Time::frameCount();
    if (_keepLastFrame) _device->ReadPixels(_lastFrame);
}

void RenderSystem::Render() {
    // The filter is asked once per call, and with no filter set every frame is drawn in pixels.
    if (_device->draws()) DrawCameras(!_wanted || _wanted());
}

void RenderSystem::Present() {
    if (_device->draws()) _device->Present();
}

void RenderSystem::Shutdown() {
    if (Window* w = window()) w->SavePlacement();
    _list.Clear();
}

bool RenderSystem::SaveScreenshot(const std::string& path) const {
    // The image stays empty until a frame is drawn in pixels while SetKeepLastFrame is on.
    if (_lastFrame.empty()) {
        Log::Error("No frame was drawn, so there is no screenshot for " + path);
        return false;
    }
    return _lastFrame.SavePng(path);
}

}  // namespace engine
