#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Image.h"

struct SDL_Texture;

namespace engine {

class RenderDevice;

// The image effects one camera asks for this frame.
struct EffectSettings {
    bool vignette = false;
    float vignetteIntensity = 0;  // 0 none; 0.5 darkens the corners fully
    float blur = 0;               // 0 sharp … 1 fully blurred
    bool tint = false;
    Color tintColor = Color::white();  // multiplies the picture

    bool any() const { return (vignette && (vignetteIntensity > 0 || blur > 0)) || tint; }
};

// Runs a camera's image effects: the camera draws into a texture of the target's size instead
// of the target, then the picture is copied onto the target through the effects. Blur is a
// copy scaled down and back up with smooth filtering laid over the picture; the vignette is a
// black radial mask stretched over it; the tint multiplies the copy's colour.
class EffectPass {
public:
    EffectPass();
    ~EffectPass();
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    // Redirects drawing into the pass's texture, cleared to transparent. False when the device
    // cannot draw into textures (then draw straight to the target and skip End).
    bool Begin(RenderDevice& device);
    // Puts drawing back on the target and copies the picture there through the effects.
    void End(RenderDevice& device, const EffectSettings& settings);

    // The vignette: black, with alpha growing with the square of the distance from the
    // centre (1 in the corners, half way along the edges' middles), to be stretched over the
    // picture.
    static Image VignetteMask();

private:
    SDL_Texture* Target(RenderDevice& device, int index, int w, int h);
    SDL_Texture* VignetteTexture(RenderDevice& device);

    struct Slot {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    Slot _slots[3];  // the picture, then the two steps down for the blur
    SDL_Texture* _mask = nullptr;
    std::weak_ptr<void> _device;
};

}  // namespace engine
