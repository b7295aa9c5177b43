#pragma once

#include <memory>

#include "game/data/InputProfile.h"
#include "game/foundation/ICommand.h"
#include "game/foundation/MenuEnums.h"

class UserSettings;

namespace BrimoLib::Commands {

using KeyProfile = BrimoLib::Settings::InputProfile<KeyEvent>;

// The profile the plane controls and the options screen use now: the one published in the
// service locator (null before any was).
std::shared_ptr<KeyProfile> CurrentInputProfile();

// Adds a profile of the mode with its default bindings when the settings hold none of that
// mode. A settings file that has one keeps it as it is. Does not save: the next save writes
// the new profile.
class InitializeInputProfileCommand : public ICommand {
public:
    void Execute() override;

protected:
    // The settings default to the current user settings.
    explicit InitializeInputProfileCommand(UserSettings* settings);

    virtual InputMode Mode() const = 0;
    virtual float Sensitivity() const { return 1; }
    virtual BrimoLib::Settings::KeyBindArray<KeyEvent> DefaultBinds() const = 0;

private:
    UserSettings& _settings;
};

class InitializeKeyboardInputProfileCommand : public InitializeInputProfileCommand {
public:
    explicit InitializeKeyboardInputProfileCommand(UserSettings* settings = nullptr)
        : InitializeInputProfileCommand(settings) {}

protected:
    InputMode Mode() const override { return InputMode::Keyboard; }
    BrimoLib::Settings::KeyBindArray<KeyEvent> DefaultBinds() const override;
};

class InitializeGamepadInputProfileCommand : public InitializeInputProfileCommand {
public:
    explicit InitializeGamepadInputProfileCommand(UserSettings* settings = nullptr)
        : InitializeInputProfileCommand(settings) {}

protected:
    InputMode Mode() const override { return InputMode::Gamepad; }
    BrimoLib::Settings::KeyBindArray<KeyEvent> DefaultBinds() const override;
};

// Publishes the first stored profile of the mode (the stored object itself) as the service
// of type InputProfile<KeyEvent>, in place of the previous one; none when there is no such
// profile.
class ProvideInputProfileCommand : public ICommand {
public:
    explicit ProvideInputProfileCommand(InputMode mode, UserSettings* settings = nullptr);
    void Execute() override;

private:
    InputMode _mode;
    UserSettings& _settings;
};

// Stores the profile in place of the first stored one of its mode, saves the settings file
// and publishes the profile of that mode.
class OverrideInputProfileCommand : public ICommand {
public:
    explicit OverrideInputProfileCommand(std::shared_ptr<KeyProfile> profile,
                                         UserSettings* settings = nullptr);
    void Execute() override;

private:
    std::shared_ptr<KeyProfile> _profile;
    UserSettings& _settings;
};

}  // namespace BrimoLib::Commands
