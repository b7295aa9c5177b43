/*
 * Shows, hides and closes a menu by acting on its whole game object.
 */
#include "game/ui/MenuBase.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace Skivra::UI {

void MenuBase::Register() {
    engine::Registry::Register<MenuBase>("MenuBase", [](engine::Fields<MenuBase>& f) {
        f.Message("Show", &MenuBase::Show);
        f.Message("Hide", &MenuBase::Hide);
        f.Message("Close", &MenuBase::Close);
    });
}

void MenuBase::Show() {
    gameObject().SetActive(true);
}

void MenuBase::Hide() {
    gameObject().SetActive(false);
}

void MenuBase::Close() {
    engine::Destroy(&gameObject());
}

// This and HideImmediate go through the virtual Hide, so a subclass that overrides only Hide
// changes all three.
void MenuBase::HideForced() {
    Hide();
}

void MenuBase::HideImmediate() {
    Hide();
}

}  // namespace Skivra::UI
