/*
 * Keeps the key profiles stored in the settings and the one published in the service locator in
 * step. The initialize commands fill in a missing mode, the provide command publishes a stored
 * profile, and the override command replaces one, saves and then runs the provide command. Run the
 * initialize command of a mode before providing it, or null may be published.
 */
#include "game/input/InputProfileCommands.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/DefaultInputProfiles.h"
#include "game/data/UserSettings.h"
#include "game/foundation/ServiceLocator.h"

namespace BrimoLib::Commands {
namespace {

using BrimoLib::Services::ServiceLocator;
using ProfileList = std::vector<std::shared_ptr<KeyProfile>>;

// The commands keep the result as a reference, so a settings object passed in must outlive the
// command.
UserSettings& SettingsOr(UserSettings* settings) {
    return settings ? *settings : UserSettings::Instance();
}

// Skips null entries and returns end() when nothing matches; with duplicates the first one wins.
// The iterator points into the caller's list, so it can be assigned through, but not relied on
// after the list grows.
ProfileList::iterator FindProfile(ProfileList& profiles, InputMode mode) {
    return std::find_if(profiles.begin(), profiles.end(),
                        [mode](const auto& p) { return p && p->Mode == mode; });
}

}  // namespace

std::shared_ptr<KeyProfile> CurrentInputProfile() {
    return ServiceLocator::Instance().Get<KeyProfile>();
}

InitializeInputProfileCommand::InitializeInputProfileCommand(UserSettings* settings)
    : _settings(SettingsOr(settings)) {}

// Mode, sensitivity and bindings are asked for here and not in the constructor, where the subclass
// overrides could not be reached yet.
void InitializeInputProfileCommand::Execute() {
    if (FindProfile(_settings.InputProfiles, Mode()) != _settings.InputProfiles.end()) return;
    auto profile = std::make_shared<KeyProfile>();
    profile->Mode = Mode();
    profile->Sense = Sensitivity();
    profile->BindKeys(DefaultBinds());
    _settings.AddInputProfile(std::move(profile));
}

BrimoLib::Settings::KeyBindArray<KeyEvent> InitializeKeyboardInputProfileCommand::DefaultBinds()
    const {
    return DefaultInputProfiles::KeyboardBinds();
}

BrimoLib::Settings::KeyBindArray<KeyEvent> InitializeGamepadInputProfileCommand::DefaultBinds()
    const {
    return DefaultInputProfiles::GamepadBinds();
}

ProvideInputProfileCommand::ProvideInputProfileCommand(InputMode mode, UserSettings* settings)
    : _mode(mode), _settings(SettingsOr(settings)) {}

void ProvideInputProfileCommand::Execute() {
    const auto it = FindProfile(_settings.InputProfiles, _mode);
    // Publishing null makes CurrentInputProfile return null, and the listeners then read every
    // binding as None.
    ServiceLocator::Instance().Provide<KeyProfile>(it == _settings.InputProfiles.end() ? nullptr
                                                                                       : *it);
}

OverrideInputProfileCommand::OverrideInputProfileCommand(std::shared_ptr<KeyProfile> profile,
                                                         UserSettings* settings)
    : _profile(std::move(profile)), _settings(SettingsOr(settings)) {}

void OverrideInputProfileCommand::Execute() {
    // Returns before anything changes, so the stored and the published profile both stay as they
    // were.
    if (!_profile) {
        engine::Log::Error("No input profile to store");
        return;
    }
    const auto it = FindProfile(_settings.InputProfiles, _profile->Mode);
    if (it != _settings.InputProfiles.end()) {
        *it = _profile;
    } else {
        // The start-up commands always store both modes; should one be missing all the
        // same, the player's choice is kept rather than lost.
        engine::Log::Warning("No stored " +
                             BrimoLib::Extensions::Enum<InputMode>::ToString(_profile->Mode) +
                             " input profile to replace; the new one is added");
        _settings.AddInputProfile(_profile);
    }
    _settings.Save();
    // Runs after the list is updated, so the search by mode finds the new profile, and on the same
    // settings object that was just changed.
    ProvideInputProfileCommand(_profile->Mode, &_settings).Execute();
}

}  // namespace BrimoLib::Commands
