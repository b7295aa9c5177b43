/*
 * Builds the starting key bindings for an input mode. Create asks BindsFor for the list, which
 * picks the gamepad or the keyboard table, and puts it into a new profile of that mode.
 */
#include "game/data/DefaultInputProfiles.h"

using engine::KeyCode;

// The number keys run one ahead of the bomb numbers, because Alpha1 drops the base bomb: Bomb1 is
// on Alpha2 and Bomb3 on Alpha4.
DefaultInputProfiles::Binds DefaultInputProfiles::KeyboardBinds() {
    return {
        {KeyEvent::SpeedBoost, KeyCode::Space},
        {KeyEvent::FireGuns, KeyCode::Mouse1},
        {KeyEvent::FireBomb, KeyCode::Mouse0},
        {KeyEvent::Fuel, KeyCode::X},
        {KeyEvent::Repairs, KeyCode::Z},
        {KeyEvent::DirectDropBombBase, KeyCode::Alpha1},
        {KeyEvent::DirectDropBomb1, KeyCode::Alpha2},
        {KeyEvent::DirectDropBomb2, KeyCode::Alpha3},
        {KeyEvent::DirectDropBomb3, KeyCode::Alpha4},
        {KeyEvent::DirectDropBombPremium, KeyCode::Alpha5},
    };
}

DefaultInputProfiles::Binds DefaultInputProfiles::GamepadBinds() {
    return {
        {KeyEvent::SpeedBoost, KeyCode::JoystickButton0},  // A
        {KeyEvent::FireGuns, KeyCode::JoystickButton3},    // Y
        {KeyEvent::FireBomb, KeyCode::JoystickButton2},    // X
        {KeyEvent::Fuel, KeyCode::JoystickButton5},        // right bumper
        {KeyEvent::Repairs, KeyCode::JoystickButton4},     // left bumper
    };
}

// Any mode other than Gamepad falls back to the keyboard table.
DefaultInputProfiles::Binds DefaultInputProfiles::BindsFor(InputMode mode) {
    return mode == InputMode::Gamepad ? GamepadBinds() : KeyboardBinds();
}

std::shared_ptr<DefaultInputProfiles::Profile> DefaultInputProfiles::Create(InputMode mode) {
    auto profile = std::make_shared<Profile>();
    profile->Mode = mode;
    profile->Sense = 1;
    profile->BindKeys(BindsFor(mode));
    return profile;
}
