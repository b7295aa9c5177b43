#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

RenderDevice::RenderDevice() : _token(std::make_shared<int>(0)) {}

RenderDevice::~RenderDevice() = default;

std::string RenderDevice::driverName() const {
    if (!_renderer) return "null";
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0) return "unknown";
    return info.name;
}

void RenderDevice::Clear(Pixel colour) {
    if (!_renderer) return;
    SDL_SetRenderDrawColor(_renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderClear(_renderer);
}

bool RenderDevice::ReadPixels(Image& out) const {
    if (!_renderer) return false;
    const int w = width();
    const int h = height();
    if (out.width() != w || out.height() != h) out = Image(w, h);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) !=
        0) {
        Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

NullDevice::NullDevice(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)) {}

void NullDevice::Resize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
}

OffscreenDevice::OffscreenDevice(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        Log::Error(std::string("Cannot create the offscreen renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

OffscreenDevice::~OffscreenDevice() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

}  // namespace engine
