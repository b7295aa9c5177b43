#include "engine/render/Texture.h"

#include <SDL.h>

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

SDL_Texture* Texture::On(RenderDevice& device) {
    SDL_Renderer* renderer = device.renderer();
    if (!renderer || _pixels.empty()) return nullptr;
    if (_uploaded && _uploadedFor.lock() == device.token()) return _uploaded;
    Release();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width(), height());
    if (!texture) {
        Log::Error("Cannot upload texture " + _name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, _pixels.data(), _pixels.pitch());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    _uploaded = texture;
    _uploadedFor = device.token();
    return _uploaded;
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture,
                                                  float pixelsPerUnit, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->w = texture ? texture->width() : 0;
    sprite->h = texture ? texture->height() : 0;
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->name = std::move(name);
    return sprite;
}

}  // namespace engine
