/*
 * Passes the input and menu enumerations to the engine's registry.
 */
#include "game/foundation/MenuEnums.h"

#include "game/foundation/RegisterEnum.h"

namespace Skivra {

void RegisterMenuEnums() {
    using BrimoLib::Extensions::RegisterEnum;
    // The leading :: names the global namespace, where these types are declared, unlike the game
    // enumerations in Skivra.
    RegisterEnum<::InputMode>("InputMode");
    RegisterEnum<::KeyEvent>("KeyEvent");
    RegisterEnum<::GamepadShortcuts>("GamepadShortcuts");
    RegisterEnum<::MenuMode>("MenuMode");
    RegisterEnum<::GUIElements>("GUIElements");
    RegisterEnum<::FadeMode>("FadeMode");
    RegisterEnum<::Lanuages>("Lanuages");
}

}  // namespace Skivra
