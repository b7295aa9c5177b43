/*
 * Keeps a picture in memory and a copy of it on the render device, made when the device first asks
 * for it. Edits widen one changed rectangle, and the next On sends just that part up; a different
 * device gets a new copy of the whole picture.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Texture::Texture(Image pixels, std::string name)
    : _pixels(std::move(pixels)), _name(std::move(name)) {}

Texture::~Texture() {
    Release();
}

void Texture::Release() {
    // A device destroys its textures with itself; only a live device's copy is ours to free.
    if (_uploaded && !_uploadedFor.expired()) SDL_DestroyTexture(_uploaded);
    _uploaded = nullptr;
    _uploadedFor.reset();
}

// Marks the rectangle the caller is about to write. The writing must be done before the next On,
// which sends the rectangle up and forgets it.
Image& Texture::Edit(int x, int y, int w, int h) {
    // The far edges are worked out before x and y are clamped: x = -5 with w = 10 covers 0 to 5,
    // not 0 to 10.
    const int x1 = std::min(width(), x + w), y1 = std::min(height(), y + h);
    x = std::max(0, x);
    y = std::max(0, y);
    if (x < x1 && y < y1) {
        if (_changedX1 <= _changedX0) {
            _changedX0 = x;
            _changedY0 = y;
            _changedX1 = x1;
            _changedY1 = y1;
        } else {
            // One rectangle spans all pending edits: columns 0 to 20 and then 100 to 110 become 0
            // to 110.
            _changedX0 = std::min(_changedX0, x);
            _changedY0 = std::min(_changedY0, y);
            _changedX1 = std::max(_changedX1, x1);
            _changedY1 = std::max(_changedY1, y1);
        }
    }
    return _pixels;
}

SDL_Texture* Texture::On(RenderDevice& device) {
    SDL_Renderer* renderer = device.renderer();
    if (!renderer || _pixels.empty()) return nullptr;
    if (_uploaded && _uploadedFor.lock() == device.token()) {
        if (_changedX1 > _changedX0) {
            const SDL_Rect changed{_changedX0, _changedY0, _changedX1 - _changedX0,
                                   _changedY1 - _changedY0};
            // The source starts at the rectangle's first pixel, at 4 bytes a pixel, but steps by
            // the whole picture's pitch.
            SDL_UpdateTexture(_uploaded, &changed,
                              _pixels.data() + _changedY0 * _pixels.pitch() + 4 * _changedX0,
                              _pixels.pitch());
            // Equal x edges alone mean that nothing is pending, so the y edges can stay as they
            // are.
            _changedX0 = _changedX1 = 0;
        }
        return _uploaded;
    }
    Release();
    _changedX0 = _changedX1 = 0;  // the whole picture goes up now
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width(), height());
    if (!texture) {
        Log::Error("Cannot upload texture " + _name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, _pixels.data(), _pixels.pitch());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The smooth flag is read only here, so a later change has no effect until a new copy is made.
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    _uploaded = texture;
    _uploadedFor = device.token();
    return _uploaded;
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture,
                                                  float pixelsPerUnit, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    // The size is read before the texture is moved away; a null texture gives a 0 × 0 sprite.
    sprite->w = texture ? texture->width() : 0;
    sprite->h = texture ? texture->height() : 0;
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->name = std::move(name);
    return sprite;
}

}  // namespace engine
