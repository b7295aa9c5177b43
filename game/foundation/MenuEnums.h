/*
 * Declares the value sets of the input and menu code, each followed directly by the name table
 * that Enum<T> and RegisterEnum read. The types are global, so the tables name them without a
 * qualifier. Not every set counts up from 0: GamepadShortcuts starts at 330, GUIElements has a gap
 * and Lanuages begins at -1, so go through the declared values with GetEnumValues() and not with a
 * counter.
 */
#pragma once

#include <array>
#include <cstdint>

#include "game/foundation/Enum.h"

// Enumerations of the input and menu code, in the global namespace.

// The active way of playing on desktop builds.
enum class InputMode : std::int32_t {
    Keyboard = 0,
    Gamepad = 1,
};

template <>
struct BrimoLib::Extensions::EnumNames<InputMode> {
    static constexpr std::array<EnumEntry<InputMode>, 2> Entries{{
        {InputMode::Keyboard, "Keyboard"},
        {InputMode::Gamepad, "Gamepad"},
    }};
};

// The gameplay actions a key profile binds.
enum class KeyEvent : std::int32_t {
    // Values 5 to 9 follow the order of Skivra::BombType: DirectDropBomb2 minus DirectDropBombBase
    // is 7 - 5 = 2, the number of BombType::Bomb2. Reordering either enumeration breaks this
    // match.
    SpeedBoost = 0,
    FireGuns = 1,
    FireBomb = 2,
    Fuel = 3,
    Repairs = 4,
    DirectDropBombBase = 5,
    DirectDropBomb1 = 6,
    DirectDropBomb2 = 7,
    DirectDropBomb3 = 8,
    DirectDropBombPremium = 9,
};

template <>
struct BrimoLib::Extensions::EnumNames<KeyEvent> {
    static constexpr std::array<EnumEntry<KeyEvent>, 10> Entries{{
        {KeyEvent::SpeedBoost, "SpeedBoost"},
        {KeyEvent::FireGuns, "FireGuns"},
        {KeyEvent::FireBomb, "FireBomb"},
        {KeyEvent::Fuel, "Fuel"},
        {KeyEvent::Repairs, "Repairs"},
        {KeyEvent::DirectDropBombBase, "DirectDropBombBase"},
        {KeyEvent::DirectDropBomb1, "DirectDropBomb1"},
        {KeyEvent::DirectDropBomb2, "DirectDropBomb2"},
        {KeyEvent::DirectDropBomb3, "DirectDropBomb3"},
        {KeyEvent::DirectDropBombPremium, "DirectDropBombPremium"},
    }};
};

// Menu shortcuts: the key codes of gamepad buttons 0, 1 and 2.
enum class GamepadShortcuts : std::int32_t {
    // The value is 330 plus the button index, so Cancel, on button 1, is 331. Parse and FromInt
    // take the name or the full key code; FromInt(1) gives none.
    Confirm = 330,
    Cancel = 331,
    AltConfirm = 332,
};

template <>
struct BrimoLib::Extensions::EnumNames<GamepadShortcuts> {
    static constexpr std::array<EnumEntry<GamepadShortcuts>, 3> Entries{{
        {GamepadShortcuts::Confirm, "Confirm"},
        {GamepadShortcuts::Cancel, "Cancel"},
        {GamepadShortcuts::AltConfirm, "AltConfirm"},
    }};
};

enum class MenuMode : std::int32_t {
    MainMenu = 0,
    Options = 1,
    Campaign = 2,
    Map = 3,
    Shop = 4,
    Hangar = 5,
};

template <>
struct BrimoLib::Extensions::EnumNames<MenuMode> {
    static constexpr std::array<EnumEntry<MenuMode>, 6> Entries{{
        {MenuMode::MainMenu, "MainMenu"},
        {MenuMode::Options, "Options"},
        {MenuMode::Campaign, "Campaign"},
        {MenuMode::Map, "Map"},
        {MenuMode::Shop, "Shop"},
        {MenuMode::Hangar, "Hangar"},
    }};
};

// Dialog ids; the name is the dialog's template under "Prefabs/UI/". 6 is not used.
enum class GUIElements : std::int32_t {
    // Because 6 is skipped, Count() is 7 while the highest value is also 7. A loop from 0 to
    // Count() - 1 would reach the undeclared 6 and miss ToastPanel.
    YesNoPanel = 0,
    PaymentConfirmationPanel = 1,
    PurchaseAmountPanel = 2,
    GameEndPanel = 3,
    OptionsPanel = 4,
    PauseDialogPanel = 5,
    ToastPanel = 7,
};

template <>
struct BrimoLib::Extensions::EnumNames<GUIElements> {
    // Each name is also part of a template path, so renaming a row means renaming the template
    // with it.
    static constexpr std::array<EnumEntry<GUIElements>, 7> Entries{{
        {GUIElements::YesNoPanel, "YesNoPanel"},
        {GUIElements::PaymentConfirmationPanel, "PaymentConfirmationPanel"},
        {GUIElements::PurchaseAmountPanel, "PurchaseAmountPanel"},
        {GUIElements::GameEndPanel, "GameEndPanel"},
        {GUIElements::OptionsPanel, "OptionsPanel"},
        {GUIElements::PauseDialogPanel, "PauseDialogPanel"},
        {GUIElements::ToastPanel, "ToastPanel"},
    }};
};

// Music fades.
enum class FadeMode : std::int32_t {
    Normal = 0,
    In = 1,
    Out = 2,
};

template <>
struct BrimoLib::Extensions::EnumNames<FadeMode> {
    static constexpr std::array<EnumEntry<FadeMode>, 3> Entries{{
        {FadeMode::Normal, "Normal"},
        {FadeMode::In, "In"},
        {FadeMode::Out, "Out"},
    }};
};

// Interface languages (the localiser's enumeration; the user settings store it).
enum class Lanuages : std::int32_t {
    // A value-initialised Lanuages is English (0), not Undefined, so an unset language has to be
    // assigned explicitly. Count() includes Undefined and gives 3, though there are two real
    // languages.
    Undefined = -1,
    English = 0,
    Russian = 1,
};

template <>
struct BrimoLib::Extensions::EnumNames<Lanuages> {
    // Undefined has a row as well, so IsDefined returns true for it and FromInt(-1) finds it; code
    // that needs a real language must test for it separately.
    static constexpr std::array<EnumEntry<Lanuages>, 3> Entries{{
        {Lanuages::Undefined, "Undefined"},
        {Lanuages::English, "English"},
        {Lanuages::Russian, "Russian"},
    }};
};

namespace Skivra {

// Registers these enumerations by name with the engine's registry.
void RegisterMenuEnums();

}  // namespace Skivra
