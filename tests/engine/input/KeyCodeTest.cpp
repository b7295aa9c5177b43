/*
 * Pins the numbers and names of the key codes, and the link between a code, its controller button
 * and its controller slot. A hand-written table and a formula fix the values, a walk over
 * AllKeyCodes checks order, uniqueness and the way back from name to code, and the remaining tests
 * cover names that match no code and codes that belong to controllers. The tests are independent
 * of each other and need no input state.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/ControllerButtons.h"
#include "engine/input/KeyCode.h"

using namespace engine;

// The numbers are spelled out instead of being taken from the enum, so renumbering a listed code
// fails here even if the names still agree with each other.
TEST(KeyCode, NamedValuesAreTheOnesTheGameStores) {
    struct Case {
        KeyCode code;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {KeyCode::None, 0, "None"},
        {KeyCode::Backspace, 8, "Backspace"},
        {KeyCode::Return, 13, "Return"},
        {KeyCode::Escape, 27, "Escape"},
        {KeyCode::Space, 32, "Space"},
        {KeyCode::Alpha0, 48, "Alpha0"},
        {KeyCode::Alpha1, 49, "Alpha1"},
        {KeyCode::Alpha5, 53, "Alpha5"},
        {KeyCode::A, 97, "A"},
        {KeyCode::F, 102, "F"},
        {KeyCode::X, 120, "X"},
        {KeyCode::Z, 122, "Z"},
        {KeyCode::Delete, 127, "Delete"},
        {KeyCode::Keypad0, 256, "Keypad0"},
        {KeyCode::KeypadMinus, 269, "KeypadMinus"},
        {KeyCode::KeypadPlus, 270, "KeypadPlus"},
        {KeyCode::UpArrow, 273, "UpArrow"},
        {KeyCode::LeftArrow, 276, "LeftArrow"},
        {KeyCode::F1, 282, "F1"},
        {KeyCode::F2, 283, "F2"},
        {KeyCode::F15, 296, "F15"},
        {KeyCode::Numlock, 300, "Numlock"},
        {KeyCode::AltGr, 313, "AltGr"},
        {KeyCode::Mouse0, 323, "Mouse0"},
        {KeyCode::Mouse1, 324, "Mouse1"},
        {KeyCode::Mouse6, 329, "Mouse6"},
        {KeyCode::JoystickButton0, 330, "JoystickButton0"},
        {KeyCode::JoystickButton3, 333, "JoystickButton3"},
        {KeyCode::JoystickButton7, 337, "JoystickButton7"},
        {KeyCode::JoystickButton19, 349, "JoystickButton19"},
        {KeyCode::Joystick1Button0, 350, "Joystick1Button0"},
        {KeyCode::Joystick1Button19, 369, "Joystick1Button19"},
        {KeyCode::Joystick2Button0, 370, "Joystick2Button0"},
        {KeyCode::Joystick8Button19, 509, "Joystick8Button19"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.code), c.value) << c.name;
        EXPECT_EQ(KeyCodeName(c.code), c.name);
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
    }
    // Joystick N button B is 350 + 20 (N − 1) + B.
    for (int n = 1; n <= 8; ++n)
        for (int b = 0; b < 20; ++b) {
            // The slot argument counts from 0 while the name counts from 1. For n = 2 and b = 7
            // the call is JoystickButton(1, 7), the value is 350 + 20 + 7 = 377 and the name is
            // "Joystick2Button7".
            const KeyCode code = JoystickButton(n - 1, b);
            EXPECT_EQ(static_cast<int>(code), 350 + 20 * (n - 1) + b);
            EXPECT_EQ(KeyCodeName(code),
                      "Joystick" + std::to_string(n) + "Button" + std::to_string(b));
        }
}

TEST(KeyCode, AllCodesAscendWithoutAliasesAndEveryNameReadsBack) {
    const auto codes = AllKeyCodes();
    // Stops the test here when the list is empty, since front() and back() need at least one
    // element.
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), KeyCode::None);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0) {
            // Strictly less, so two entries with the same number fail as well as two in the wrong
            // order.
            EXPECT_LT(static_cast<int>(codes[i - 1]), static_cast<int>(codes[i]));
        }
        const std::string_view name = KeyCodeName(codes[i]);
        EXPECT_FALSE(name.empty());
        // insert reports false in second when the name is already in the set, which is how a
        // repeated name shows up.
        EXPECT_TRUE(names.insert(name).second) << name;
        KeyCode back;
        // An assertion and not an expectation, because back has no value until the parse has
        // succeeded.
        ASSERT_TRUE(TryParseKeyCode(name, back));
        EXPECT_EQ(back, codes[i]);
        EXPECT_TRUE(IsKeyCode(static_cast<int>(codes[i])));
    }
    // kKeyCodeLimit is one past the highest code, so an array of that size has a place for each
    // code.
    EXPECT_EQ(static_cast<int>(codes.back()), kKeyCodeLimit - 1);
    // Gaps in the numbering are no codes.
    for (int v : {1, 14, 65, 128, 255, 297, 314, 320, 510, -1}) EXPECT_FALSE(IsKeyCode(v)) << v;
    // The cast makes a value that lies in a gap; asking for its name gives an empty string.
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(200)), "");
}

TEST(KeyCode, AnUnknownNameReadsAsNoneWithOneWarning) {
    LogCapture log;
    EXPECT_EQ(KeyCodeFromName("Spacebar"), KeyCode::None);
    EXPECT_EQ(KeyCodeFromName("space"), KeyCode::None);  // names are exact
    EXPECT_EQ(KeyCodeFromName(""), KeyCode::None);
    // One warning for each failed lookup, the empty name included.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains("Spacebar"));
    // Empties the capture so the last check sees only what the good name logs, which must be
    // nothing.
    log.Clear();
    EXPECT_EQ(KeyCodeFromName("Space"), KeyCode::Space);
    EXPECT_TRUE(log.Lines().empty());
}

namespace engine {
namespace {

// A slot of -1 occurs for two kinds of code, and the button tells them apart: JoystickButton5
// gives button 5 without a particular slot, while Space gives -1 for both.
TEST(KeyCode, ControllerCodesNameTheirButtonAndSlot) {
    struct Case {
        KeyCode code;
        int button, slot;
        std::string_view name;
    };
    for (const Case& c :
         {Case{KeyCode::JoystickButton0, 0, -1, "A"}, Case{KeyCode::JoystickButton5, 5, -1, "RB"},
          Case{KeyCode::Joystick1Button3, 3, 0, "Y"}, Case{JoystickButton(1, 7), 7, 1, "Start"},
          Case{JoystickButton(7, 19), 19, 7, ""}, Case{KeyCode::Space, -1, -1, ""},
          Case{KeyCode::Mouse0, -1, -1, ""}}) {
        SCOPED_TRACE(KeyCodeName(c.code));
        EXPECT_EQ(ControllerButtonOf(c.code), c.button);
        EXPECT_EQ(ControllerSlotOf(c.code), c.slot);
        // The name lookup has to accept numbers without a name too: 19 and -1 both give an empty
        // string.
        EXPECT_EQ(ControllerButtonName(c.button), c.name);
    }
}

}  // namespace
}  // namespace engine
