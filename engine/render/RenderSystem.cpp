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
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {
RenderSystem*& TheSystem() {
    static RenderSystem* system = nullptr;
    return system;
}

std::unique_ptr<RenderDevice> MakeDevice(const RenderSettings& settings) {
    switch (settings.backend) {
        case RenderBackend::Window: {
            WindowSettings w;
            w.width = settings.width;
            w.height = settings.height;
            w.fullscreen = settings.fullscreen;
            w.vsync = settings.vsync;
            w.icon = settings.windowIcon;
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
    Attach();
}

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : _device(std::move(device)) {
    if (!_device) _device = std::make_unique<NullDevice>();
    Attach();
}

void RenderSystem::Attach() {
    RegisterRenderTypes();
    TheSystem() = this;
    Screen::SetDevice(_device.get());
}

RenderSystem::~RenderSystem() {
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
    ParticleSystem::SimulateAll(Time::deltaTime(), Time::unscaledDeltaTime());
    TrailRenderer::AdvanceAll(Time::time());
    Renderer::UpdateVisibility();
}

void RenderSystem::DrawFrame() {
    _stats = {};
    if (!_device->draws()) return;
    SDL_Renderer* sdl = _device->renderer();
    const int w = _device->width();
    const int h = _device->height();
    _device->Clear({0, 0, 0, 255});

    for (Camera* camera : Camera::allCameras()) {
        ++_stats.cameras;
        const Projection projection = camera->ProjectionFor(w, h);
        EffectSettings effects;
        for (ImageEffect* effect : camera->GetComponents<ImageEffect>()) {
            if (effect->enabled()) effect->Contribute(effects);
        }
        const bool captured = effects.any() && _effects.Begin(*_device);

        // The camera's rectangle, in SDL's rows from the top.
        const SDL_Rect clip{static_cast<int>(projection.pixelX),
                            static_cast<int>(h - projection.pixelY - projection.pixelHeight),
                            static_cast<int>(projection.pixelWidth),
                            static_cast<int>(projection.pixelHeight)};
        SDL_RenderSetClipRect(sdl, &clip);
        if (camera->clearFlags == CameraClearFlags::SolidColor) {
            const Pixel bg = ToPixel(camera->backgroundColor);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(sdl, &clip);
        }

        _list.Clear();
        const RenderContext context(projection, _list, static_cast<float>(h), camera);
        for (Renderer* renderer : Renderer::enabledRenderers()) {
            if (!camera->Sees(renderer->gameObject().layer())) continue;
            RenderBounds bounds;
            if (!renderer->GetBounds(bounds)) continue;
            if (!projection.ViewAt(bounds.z).Overlaps(bounds.rect)) continue;
            renderer->Draw(context);
            ++_stats.renderersDrawn;
        }
        _list.Submit(*_device);
        _stats.batches += static_cast<int>(_list.lastBatchCount());
        SDL_RenderSetClipRect(sdl, nullptr);
        if (captured) _effects.End(*_device, effects);
    }
    if (_keepLastFrame) _device->ReadPixels(_lastFrame);
}

void RenderSystem::Render() {
    if (!_device->draws()) return;
    DrawFrame();
    _device->Present();
}

void RenderSystem::Shutdown() {
    _list.Clear();
}

bool RenderSystem::SaveScreenshot(const std::string& path) const {
    if (_lastFrame.empty()) {
        Log::Error("No frame was drawn, so there is no screenshot for " + path);
        return false;
    }
    return _lastFrame.SavePng(path);
}

}  // namespace engine
