/*
 * Registers DisableGO as a message so that events can call it by name.
 */
#include "game/foundation/Desabler.h"

#include "engine/core/Reflection.h"

namespace Skivra {

void Desabler::Register() {
    engine::Registry::Register<Desabler>("Desabler", [](engine::Fields<Desabler>& f) {
        f.Message("DisableGO", &Desabler::DisableGO);
    });
}

}  // namespace Skivra
