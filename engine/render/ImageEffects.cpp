/*
 * Merges the values of separate effects into one shared EffectSettings. Vignettes combine by
 * taking the largest value, so a second one never weakens the first, while tints multiply.
 */
#include "engine/render/ImageEffects.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {

void VignetteEffect::Contribute(EffectSettings& settings) {
    settings.vignette = true;
    settings.vignetteIntensity = std::max(settings.vignetteIntensity, std::max(0.0f, intensity));
    settings.blur = std::max(settings.blur, std::clamp(blur, 0.0f, 1.0f));
}

void ColorTintEffect::Contribute(EffectSettings& settings) {
    material.SetColor("_Color", Tint);
    // The first tint replaces tintColor and later ones multiply: a red of 0.5 twice gives 0.25.
    // The flag is therefore set only afterwards.
    settings.tintColor = settings.tint ? settings.tintColor * Tint : Tint;
    settings.tint = true;
}

void VignetteEffect::Register() {
    Registry::Register<VignetteEffect>("VignetteEffect", [](Fields<VignetteEffect>& f) {
        f.Field("intensity", &VignetteEffect::intensity);
        f.Field("blur", &VignetteEffect::blur);
    });
}

void ColorTintEffect::Register() {
    Registry::Register<ColorTintEffect>("ColorTintEffect", [](Fields<ColorTintEffect>& f) {
        f.Field("Tint", &ColorTintEffect::Tint);
    });
}

}  // namespace engine
