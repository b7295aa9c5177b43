/*
 * Draws a camera's picture into an offscreen texture and then composes it onto the default target
 * with tint, blur and vignette. Begin selects and clears the texture, the camera draws, and End
 * reads the size and picture left in slot 0, so End belongs after a Begin that returned true.
 * Textures are kept between frames and remade when the size or the device changes; a weak pointer
 * to the device's token tells whether they still exist.
 */
#include "engine/render/EffectPass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"

namespace engine {

EffectPass::EffectPass() = default;

EffectPass::~EffectPass() {
    // The device frees its own textures when it goes first.
    if (_device.expired()) return;
    for (Slot& slot : _slots) {
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    }
    if (_mask) SDL_DestroyTexture(_mask);
}

SDL_Texture* EffectPass::Target(RenderDevice& device, int index, int w, int h) {
    if (_device.lock() != device.token()) {
        // A new device: what was made for the old one is gone with it (or freed here).
        if (!_device.expired()) {
            for (Slot& slot : _slots) {
                if (slot.texture) SDL_DestroyTexture(slot.texture);
            }
            if (_mask) SDL_DestroyTexture(_mask);
        }
        for (Slot& slot : _slots) slot = {};
        _mask = nullptr;
        _device = device.token();
    }
    Slot& slot = _slots[index];
    // A slot keeps its texture while the size stays the same; a resize replaces it. After a failed
    // creation the pointer is null, so the next call tries again.
    if (slot.texture && slot.w == w && slot.h == h) return slot.texture;
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot.texture = SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET, w, h);
    slot.w = w;
    slot.h = h;
    if (slot.texture) SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
    return slot.texture;
}

Image EffectPass::VignetteMask() {
    const int w = 256, h = 144;
    Image mask(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres, mapped to -1..1: the top left pixel gets u = -0.996 and v
            // = -0.993, so a is about 0.989 and the stored alpha 252.
            const float u = (x + 0.5f) / w * 2 - 1;
            const float v = (y + 0.5f) / h * 2 - 1;
            const float a = std::clamp((u * u + v * v) / 2, 0.0f, 1.0f);
            mask.Set(x, y, {0, 0, 0, static_cast<std::uint8_t>(std::lround(a * 255))});
        }
    }
    return mask;
}

SDL_Texture* EffectPass::VignetteTexture(RenderDevice& device) {
    // The mask is not checked against the device here; Target, which Begin calls first, has
    // already dropped one that belonged to another device.
    if (_mask) return _mask;
    const Image mask = VignetteMask();
    _mask = SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              mask.width(), mask.height());
    if (!_mask) return nullptr;
    SDL_UpdateTexture(_mask, nullptr, mask.data(), mask.pitch());
    SDL_SetTextureBlendMode(_mask, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_mask, SDL_ScaleModeLinear);
    return _mask;
}

bool EffectPass::Begin(RenderDevice& device) {
    SDL_Renderer* renderer = device.renderer();
    if (!renderer || !SDL_RenderTargetSupported(renderer)) return false;
    SDL_Texture* picture = Target(device, 0, device.width(), device.height());
    if (!picture || SDL_SetRenderTarget(renderer, picture) != 0) return false;
    // Alpha 0 matters: where the camera draws nothing, the blended copy in End leaves the target
    // as it was.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    return true;
}

static Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void EffectPass::End(RenderDevice& device, const EffectSettings& settings) {
    SDL_Renderer* renderer = device.renderer();
    SDL_Texture* picture = _slots[0].texture;
    if (!renderer || !picture) return;
    const int w = _slots[0].w, h = _slots[0].h;

    // The blurred copy: down to a quarter, then to a sixteenth, smooth both ways.
    SDL_Texture* blurred = nullptr;
    // Blur counts only while the vignette is on, as in EffectSettings::any.
    const float blur = settings.vignette ? std::clamp(settings.blur, 0.0f, 1.0f) : 0.0f;
    if (blur > 0) {
        // A 1280x720 picture goes to 320x180 and then 80x45; the lower bound of 1 keeps tiny
        // pictures from asking for an empty texture.
        SDL_Texture* quarter = Target(device, 1, std::max(1, w / 4), std::max(1, h / 4));
        SDL_Texture* sixteenth = Target(device, 2, std::max(1, w / 16), std::max(1, h / 16));
        if (quarter && sixteenth) {
            // The small textures may still hold an earlier frame, so the copies must replace, not
            // blend. The picture's modulation is reset because the previous End left its tint
            // there, and the blur would otherwise be tinted twice.
            SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
            SDL_SetTextureBlendMode(quarter, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(picture, 255, 255, 255);
            SDL_SetTextureAlphaMod(picture, 255);
            SDL_SetRenderTarget(renderer, quarter);
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_SetRenderTarget(renderer, sixteenth);
            SDL_RenderCopy(renderer, quarter, nullptr, nullptr);
            blurred = sixteenth;
        }
    }

    SDL_SetRenderTarget(renderer, nullptr);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    if (settings.tint) {
        r = Byte(settings.tintColor.r);
        g = Byte(settings.tintColor.g);
        b = Byte(settings.tintColor.b);
        a = Byte(settings.tintColor.a);
    }
    const SDL_Rect full{0, 0, w, h};
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(picture, r, g, b);
    SDL_SetTextureAlphaMod(picture, a);
    SDL_RenderCopy(renderer, picture, nullptr, &full);
    if (blurred) {
        SDL_SetTextureBlendMode(blurred, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(blurred, r, g, b);
        // The tint's alpha fades the blur as well: blur 0.5 with a = 128 gives 64.
        SDL_SetTextureAlphaMod(blurred, Byte(blur * a / 255.0f));
        SDL_RenderCopy(renderer, blurred, nullptr, &full);
    }
    if (settings.vignette && settings.vignetteIntensity > 0) {
        if (SDL_Texture* mask = VignetteTexture(device)) {
            // Doubled so that 0.5 already reaches full strength; 0.25 gives 128, and anything
            // above 0.5 is held at 255.
            SDL_SetTextureAlphaMod(mask, Byte(settings.vignetteIntensity * 2));
            SDL_RenderCopy(renderer, mask, nullptr, &full);
        }
    }
}

}  // namespace engine
