/*
 * Sends each drawing call to one of two back ends: the software canvas when there is one,
 * otherwise the SDL renderer. With neither, as on the null device, drawing calls do nothing and
 * the calls that report success return false. The canvas is tested first, so it wins if both are
 * set. Effects follow the same choice: the canvas runs its own, while an SDL renderer gets an
 * EffectPass made on first use.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

// The number inside means nothing; only the lifetime counts, as weak copies expire once the
// device's pointer goes.
RenderDevice::RenderDevice() : _token(std::make_shared<int>(0)) {}

// Leaves _renderer alone. A concrete device that owns one must call ReleaseEffects before
// destroying it, since _effects itself dies only after the derived destructor has run.
RenderDevice::~RenderDevice() = default;

std::string RenderDevice::driverName() const {
    if (_canvas) return "raster";
    if (!_renderer) return "null";
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0) return "unknown";
    return info.name;
}

static SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

void RenderDevice::Clear(Pixel colour) {
    if (_canvas) {
        _canvas->Clear(colour);
    } else if (_renderer) {
        SDL_SetRenderDrawColor(_renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderClear(_renderer);
    }
}

void RenderDevice::SetClip(const SDL_Rect* clip) {
    if (_canvas) {
        _canvas->SetClip(clip);
    } else if (_renderer) {
        SDL_RenderSetClipRect(_renderer, clip);
    }
}

void RenderDevice::FillRect(const SDL_Rect& rect, Pixel colour) {
    if (_canvas) {
        _canvas->FillRect(rect, colour);
    } else if (_renderer) {
        // SDL fills with the current draw blend mode, so without this a translucent colour would
        // mix with what lies below.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(_renderer, &rect);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
}

void RenderDevice::DrawTriangles(Texture* texture, BlendMode blend,
                                 std::span<const SDL_Vertex> vertices,
                                 std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    if (_canvas) {
        if (texture && texture->pixels().empty()) return;
        _canvas->DrawTriangles(texture ? &texture->pixels() : nullptr,
                               texture ? texture->smooth : false, blend, vertices, indices);
        return;
    }
    if (!_renderer) return;
    SDL_Texture* uploaded = texture ? texture->On(*this) : nullptr;
    // Going on with null would make SDL paint the shapes in plain vertex colours.
    if (texture && !uploaded) return;
    if (uploaded) {
        // SDL takes the blend mode from the texture when there is one, and from the renderer's
        // draw state otherwise.
        SDL_SetTextureBlendMode(uploaded, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    }
    SDL_RenderGeometry(_renderer, uploaded, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void RenderDevice::SetDeferred(bool deferred) {
    if (_canvas) _canvas->SetDeferred(deferred);
}

bool RenderDevice::BeginEffects() {
    if (_canvas) {
        _canvas->BeginEffects();
        return true;
    }
    if (!_renderer) return false;
    if (!_effects) _effects = std::make_unique<EffectPass>();
    return _effects->Begin(*this);
}

void RenderDevice::EndEffects(const EffectSettings& settings) {
    if (_canvas) {
        _canvas->EndEffects(settings);
    } else if (_effects) {
        _effects->End(*this, settings);
    }
}

bool RenderDevice::ReadPixels(Image& out) const {
    if (_canvas) {
        out = _canvas->frame();
        return true;
    }
    if (!_renderer) return false;
    const int w = width();
    const int h = height();
    // Reuses the caller's buffer when the size already matches. If the read then fails, a replaced
    // image has lost its old contents.
    if (out.width() != w || out.height() != h) out = Image(w, h);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) !=
        0) {
        Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Sizes are held to at least 1, so 0 × -5 becomes 1 × 1.
NullDevice::NullDevice(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)) {}

void NullDevice::Resize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
}

// width() and height() read the canvas unchecked, so it must exist from here on.
OffscreenDevice::OffscreenDevice(int width, int height, Rasterizer::Path path) {
    _canvas = std::make_unique<SoftwareCanvas>(width, height, path);
}

}  // namespace engine
