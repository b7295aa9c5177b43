#pragma once

#include "engine/render/ImageEffects.h"

namespace Skivra {

// The level camera's tint: after each rendered frame the picture goes to the screen through
// its material, whose "_Color" is Tint.
class ToneCorrection : public engine::ColorTintEffect {
public:
    static void Register();
};

}  // namespace Skivra
