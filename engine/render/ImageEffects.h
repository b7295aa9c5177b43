#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/EffectPass.h"
#include "engine/render/Material.h"

namespace engine {

// A picture effect on a camera's object: when enabled, it changes what the camera drew before
// the picture reaches the screen. Effects of one camera apply together (blur, then the
// vignette, then the tint).
class ImageEffect : public Component {
public:
    virtual void Contribute(EffectSettings& settings) = 0;
};

// Darkens the picture towards its corners by intensity and softens it by blur (0 … 1).
class VignetteEffect : public ImageEffect {
public:
    float intensity = 0.25f;
    float blur = 0;
    void Contribute(EffectSettings& settings) override;

    static void Register();
};

// Multiplies the picture by Tint, which it writes as "_Color" of its material every frame.
class ColorTintEffect : public ImageEffect {
public:
    Color Tint = Color::white();
    Material material{"ToneCorrection"};
    void Contribute(EffectSettings& settings) override;

    static void Register();
};

}  // namespace engine
