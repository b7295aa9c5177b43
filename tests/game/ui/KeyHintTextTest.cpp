/*
 * Checks how hint text with %Action% placeholders is filled from an input profile. Each table row
 * builds a default profile for its mode, applies its rebinds and compares the filled string with
 * the expected one. Two checks outside the table cover a null profile and a switch to Russian. The
 * key names come from the shared localization, so the language must be set before a hint is
 * filled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/ui/Localization.h"
#include "game/GameTestFixture.h"
#include "game/data/DefaultInputProfiles.h"
#include "game/ui/KeyHintText.h"

namespace {

using engine::KeyCode;
using Skivra::UI::KeyHintText;

class KeyHintTextTest : public Skivra::testing::GameTest {};

struct Case {
    InputMode Mode;
    // Rebinds applied in order on top of the mode's defaults; an empty list tests the defaults
    // alone.
    std::vector<std::pair<KeyEvent, KeyCode>> Remap;
    std::string Text;
    std::string Shown;
};

// The hint names what the profile binds now: the defaults in words, a remapped key by its
// name, a pad button as the pad calls it; text that names no action stays as it is.
TEST_F(KeyHintTextTest, AHintNamesTheKeysTheProfileBinds) {
    ASSERT_TRUE(engine::Localization::Main().SetLanguage("English"));
    // In the gamepad rows the first number of JoystickButton picks the pad: button 5 on pad 0
    // reads "the right bumper", while the same button on pad 1 reads "RB (2)", the pad number
    // counted from one.
    const std::vector<Case> cases = {
        {InputMode::Keyboard,
         {},
         "Hold %FireGuns% to fire.",
         "Hold the right mouse button to fire."},
        {InputMode::Keyboard, {}, "Press %FireBomb%.", "Press the left mouse button."},
        {InputMode::Keyboard,
         {},
         "Hold %SpeedBoost%, press %Repairs% or %Fuel%.",
         "Hold Space, press Z or X."},
        {InputMode::Keyboard, {}, "%DirectDropBombBase% to %DirectDropBombPremium%", "1 to 5"},
        {InputMode::Keyboard,
         {{KeyEvent::FireGuns, KeyCode::F}},
         "Hold %FireGuns% to fire.",
         "Hold F to fire."},
        {InputMode::Keyboard,
         {{KeyEvent::Repairs, KeyCode::Mouse2}},
         "Press %Repairs%.",
         "Press the middle mouse button."},
        {InputMode::Keyboard,
         {{KeyEvent::Fuel, KeyCode::LeftShift}},
         "Press %Fuel%.",
         "Press LeftShift."},
        {InputMode::Gamepad,
         {},
         "Hold %FireGuns%, press %Repairs% or %Fuel%.",
         "Hold Y, press the left bumper or the right bumper."},
        {InputMode::Gamepad,
         {{KeyEvent::FireGuns, engine::JoystickButton(0, 0)}},
         "Hold %FireGuns%.",
         "Hold A."},
        {InputMode::Gamepad,
         {{KeyEvent::Repairs, engine::JoystickButton(0, 5)}},
         "Press %Repairs%.",
         "Press the right bumper."},
        {InputMode::Gamepad,
         {{KeyEvent::Repairs, engine::JoystickButton(1, 5)}},
         "Press %Repairs%.",
         "Press RB (2)."},
        {InputMode::Gamepad, {}, "Drop with %DirectDropBomb1%.", "Drop with None."},
        {InputMode::Keyboard, {}, "100% sure, %Nope% 50%, %", "100% sure, %Nope% 50%, %"},
        {InputMode::Keyboard, {}, "%%FireGuns%%", "%the right mouse button%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // A new profile for each row keeps a rebind from leaking: FireGuns moved to F in one row
        // is the right mouse button again in the last.
        const std::shared_ptr<KeyHintText::Profile> profile = DefaultInputProfiles::Create(c.Mode);
        for (const auto& [ev, code] : c.Remap) profile->Rebind(ev, code);
        EXPECT_EQ(KeyHintText::Fill(c.Text, profile.get()), c.Shown);
    }
    // With no profile the placeholder stays in the text, percent signs included.
    EXPECT_EQ(KeyHintText::Fill("Hold %FireGuns%.", nullptr), "Hold %FireGuns%.");

    // The names follow the language.
    ASSERT_TRUE(engine::Localization::Main().SetLanguage("Russian"));
    const auto keyboard = DefaultInputProfiles::Create(InputMode::Keyboard);
    EXPECT_EQ(KeyHintText::Fill("%SpeedBoost%, %FireGuns%", keyboard.get()),
              "пробел, правую кнопку мыши");
}

}  // namespace
