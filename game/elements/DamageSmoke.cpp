/*
 * Shows damage by switching one object on or off; the inherited progress setters stay empty, so
 * health amounts change nothing.
 */
#include "game/elements/DamageSmoke.h"

#include "engine/core/Reflection.h"

namespace Skivra {

void DamageSmoke::Show() {
    // With no Particles assigned, nothing is shown.
    if (Particles) Particles->SetActive(true);
}

void DamageSmoke::HideImmediate() {
    if (Particles) Particles->SetActive(false);
}

void DamageSmoke::Register() {
    engine::Registry::Register<DamageSmoke>("DamageSmoke", [](engine::Fields<DamageSmoke>& f) {
        f.Field("Particles", &DamageSmoke::Particles);
    });
}

}  // namespace Skivra
