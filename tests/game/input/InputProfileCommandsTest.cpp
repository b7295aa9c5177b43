/*
 * Checks the commands that fill the list of stored input profiles, choose the one in use and
 * replace it after editing. The commands work on the settings object they are given and publish
 * the chosen profile, which CurrentInputProfile then returns. Initializing must come before
 * providing, because a mode without a stored profile publishes null.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/DefaultInputProfiles.h"
#include "game/data/UserSettings.h"
#include "game/foundation/ServiceLocator.h"
#include "game/input/InputProfileCommands.h"
#include "tests/support/TempDataDir.h"

namespace {

using namespace BrimoLib::Commands;
using engine::KeyCode;

class InputProfileCommandsTest : public test::TempDataDir {
protected:
    // The start-up order of the main menu.
    void StartUp() {
        // Gamepad goes first, which puts it at index 0 of an empty list. Providing comes last,
        // when both modes are sure to have a profile.
        InitializeGamepadInputProfileCommand(&settings).Execute();
        InitializeKeyboardInputProfileCommand(&settings).Execute();
        ProvideInputProfileCommand(settings.InputMode, &settings).Execute();
    }

    // Belongs to the test and is handed to each command by pointer, so the lists checked below are
    // this object's own.
    UserSettings settings = UserSettings::CreateNew();
};

TEST_F(InputProfileCommandsTest, AFreshStartGainsTheGamepadProfileFirst) {
    StartUp();
    ASSERT_EQ(settings.InputProfiles.size(), 2u);
    EXPECT_EQ(settings.InputProfiles[0]->Mode, InputMode::Gamepad);
    EXPECT_EQ(settings.InputProfiles[1]->Mode, InputMode::Keyboard);
    // An event without a binding in the profile answers None.
    EXPECT_EQ(settings.InputProfiles[0]->GetKey(KeyEvent::DirectDropBomb1), KeyCode::None);
    EXPECT_EQ(CurrentInputProfile(), settings.InputProfiles[1]) << "the stored object itself";
    EXPECT_FALSE(std::filesystem::exists(UserSettings::FilePath())) << "appending saves nothing";

    EXPECT_EQ(*settings.InputProfiles[1]->KeyBind, DefaultInputProfiles::KeyboardBinds());
    EXPECT_EQ(*settings.InputProfiles[0]->KeyBind, DefaultInputProfiles::GamepadBinds());
    EXPECT_EQ(settings.InputProfiles[1]->Sense, 1.0f);
}

TEST_F(InputProfileCommandsTest, AStoredProfileKeepsItsOwnBindings) {
    auto custom = DefaultInputProfiles::Create(InputMode::Keyboard);
    // Replaces the default bindings and does not add to them, so the map holds a single entry.
    custom->BindKeys({{KeyEvent::FireGuns, KeyCode::F}});
    custom->Sense = 2.5f;
    settings.AddInputProfile(custom);
    settings.InputMode = InputMode::Gamepad;
    StartUp();
    ASSERT_EQ(settings.InputProfiles.size(), 2u);
    // The stored keyboard profile keeps index 0, and the missing gamepad profile is added after
    // it, so the order differs from a fresh start.
    EXPECT_EQ(settings.InputProfiles[0], custom);
    EXPECT_EQ(custom->KeyBind->size(), 1u) << "no defaults merged in";
    EXPECT_EQ(custom->Sense, 2.5f);
    EXPECT_EQ(CurrentInputProfile()->Mode, InputMode::Gamepad);

    // A later provide takes effect at once for whoever asks next.
    ProvideInputProfileCommand(InputMode::Keyboard, &settings).Execute();
    EXPECT_EQ(CurrentInputProfile()->GetKey(KeyEvent::FireGuns), KeyCode::F);
}

TEST_F(InputProfileCommandsTest, ProvidingAModeWithoutAProfilePublishesNone) {
    InitializeKeyboardInputProfileCommand(&settings).Execute();
    ProvideInputProfileCommand(InputMode::Keyboard, &settings).Execute();
    ProvideInputProfileCommand(InputMode::Gamepad, &settings).Execute();
    // Null replaces the earlier profile, so whoever asks must be ready for no profile at all.
    EXPECT_EQ(CurrentInputProfile(), nullptr) << "not the keyboard profile of before";
}

TEST_F(InputProfileCommandsTest, OverrideStoresSavesAndPublishesAClone) {
    StartUp();
    const auto stored = settings.InputProfiles[1];
    // The options screen edits a clone: a rebind reaches the stored bindings at once, the
    // sensitivity only when the clone is stored.
    const auto edited = stored->Clone();
    edited->Rebind(KeyEvent::Fuel, KeyCode::F);
    edited->Sense = 3;
    EXPECT_EQ(stored->GetKey(KeyEvent::Fuel), KeyCode::F);
    EXPECT_EQ(stored->Sense, 1.0f);

    OverrideInputProfileCommand(edited, &settings).Execute();
    // The edited object itself takes the place of the old profile at the same index.
    EXPECT_EQ(settings.InputProfiles[1], edited);
    EXPECT_EQ(settings.InputProfiles[0]->Mode, InputMode::Gamepad) << "the other mode stays";
    EXPECT_EQ(CurrentInputProfile(), edited);
    // Read back from disk, which proves that overriding saves; initializing alone writes no file.
    const UserSettings reloaded = UserSettings::Load();
    ASSERT_EQ(reloaded.InputProfiles.size(), 2u);
    EXPECT_EQ(reloaded.InputProfiles[1]->Sense, 3.0f);
    EXPECT_EQ(reloaded.InputProfiles[1]->GetKey(KeyEvent::Fuel), KeyCode::F);
}

TEST_F(InputProfileCommandsTest, OverridingAModeThatIsNotStoredKeepsTheProfile) {
    InitializeKeyboardInputProfileCommand(&settings).Execute();
    engine::LogCapture log;
    OverrideInputProfileCommand(DefaultInputProfiles::Create(InputMode::Gamepad), &settings)
        .Execute();
    // With no gamepad profile to replace, the new one is added at the end and a warning is logged.
    ASSERT_EQ(settings.InputProfiles.size(), 2u);
    EXPECT_EQ(settings.InputProfiles[1]->Mode, InputMode::Gamepad);
    // It is published as well, with no separate provide command.
    EXPECT_EQ(CurrentInputProfile(), settings.InputProfiles[1]);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
