#pragma once

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "game/data/InputProfile.h"
#include "game/foundation/MenuEnums.h"

namespace Skivra::UI {

// A hint that tells the player which key to press names the action between percent signs
// ("Hold %FireGuns% to fire the machine gun."); the text shown names the key the input profile
// binds to it now ("Hold the right mouse button ...", "Hold F ..." after a remap), so the hint
// never names a key that does nothing.
class KeyHintText {
public:
    using Profile = BrimoLib::Settings::InputProfile<KeyEvent>;

    KeyHintText() = delete;

    // The text with every "%<action>%" (a KeyEvent name) replaced by the name of the key the
    // profile binds to it; an action the profile does not bind reads as "None". Other text,
    // percent signs included, stays as it is. Without a profile the text stays as it is.
    static std::string Fill(std::string_view text, const Profile* profile);
    // The same with the profile the game publishes now.
    static std::string Fill(std::string_view text);

    // How a sentence names the key: the localised name where the table has one ("Key" and
    // the code's name: "KeyMouse1" -> "the right mouse button", "KeySpace"; "KeyPad" and a
    // pad button's name: "KeyPadLB" -> "the left bumper"), a digit for the digit keys, else
    // the name the key-mapping panel shows ("F", "Y", "A (2)").
    static std::string KeyName(engine::KeyCode code);
};

}  // namespace Skivra::UI
