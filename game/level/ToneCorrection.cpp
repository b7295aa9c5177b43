/*
 * Registers the tint component by name, with just the fields of its engine base.
 */
#include "game/level/ToneCorrection.h"

#include "engine/core/Reflection.h"

namespace Skivra {

void ToneCorrection::Register() {
    engine::Registry::Register<ToneCorrection>(
        "ToneCorrection",
        [](engine::Fields<ToneCorrection>& f) { f.Inherit<engine::ColorTintEffect>(); });
}

}  // namespace Skivra
