/*
 * Declares the value sets the game shares and, for each, a compile-time table of value and name
 * pairs, which Enum<T> searches in order and RegisterEnum hands to the engine. An enumerator and
 * its table row are two separate edits: a value added without a row still compiles, but IsDefined
 * returns false for it and ToString gives its number. Names are matched exactly, so after a row is
 * renamed, text holding the old name no longer parses.
 */
#pragma once

#include <array>
#include <cstdint>

#include "game/foundation/Enum.h"

// The shared vocabulary of the game. Every enumeration lists its names for Enum<T>, so
// files and templates can store them by name.

namespace Skivra {

// The eleven planes. The names are also text: "Planes/" + name is a plane's template.
enum class PlaneType : std::int32_t {
    // Each number is one less than the one in the name: Plane1 is 0 and Plane11 is 10. Build
    // template paths from the name, not from the number.
    Plane1 = 0,
    Plane2 = 1,
    Plane3 = 2,
    Plane4 = 3,
    Plane5 = 4,
    Plane6 = 5,
    Plane7 = 6,
    Plane8 = 7,
    Plane9 = 8,
    Plane10 = 9,
    Plane11 = 10,
};

// The eight upgradable properties of a plane.
enum class PlaneProperty : std::int32_t {
    // The values run from 0 to 7 without a gap, so Count(), which is 8, can also size an array
    // indexed by property. A gap would break that.
    Armor = 0,
    Fuel = 1,
    Speed = 2,
    Maneuverability = 3,
    BombDamage = 4,
    BombAttackSpeed = 5,
    MachinegunDamage = 6,
    RocketDamage = 7,
};

// The bomb kinds. The selection cycle of the progress record relies on this numbering.
enum class BombType : std::int32_t {
    // The numbers differ from those of ConsumableType, where Bomb1 is 0 and not 1. A plain cast
    // between the two types would turn Bomb1 here into Bomb2 there.
    BombBase = 0,
    Bomb1 = 1,
    Bomb2 = 2,
    Bomb3 = 3,
    BombPremium = 4,
};

// Shop items and level pickups.
enum class ConsumableType : std::int32_t {
    // Bomb1 to Bomb3 are one lower than the BombType values of the same name, and Bomb4 has no
    // namesake there. Fuel is also a PlaneProperty, with the value 1 instead of 5.
    Bomb1 = 0,
    Bomb2 = 1,
    Bomb3 = 2,
    Bomb4 = 3,
    Rapairs = 4,
    Fuel = 5,
    Mine = 6,
};

// The numbers rise from Easy to VeryHard, so comparing two values compares their place in this
// order. A level inserted in the middle would renumber the ones after it.
enum class DifficultyLevel : std::int32_t {
    Easy = 0,
    Normal = 1,
    Hard = 2,
    VeryHard = 3,
};

// The goal of a level; each has one level rule.
enum class EndgameMode : std::int32_t {
    KillAllUnits = 0,
    KillTargets = 1,
    FlyThrough = 2,
    KillSelectedType = 3,
    DestroyBuildings = 4,
    Survive = 5,
};

// The kind of a killable scene element.
enum class SceneElementType : std::int32_t {
    Unit = 0,
    Tank = 1,
    Cannon = 2,
    Airplane = 3,
    Building = 4,
};

// The plane's weapon channels.
enum class ShootMode : std::int32_t {
    Gun = 0,
    Rocket = 1,
    Bomb = 2,
};

// Classes of wrecks whose number is limited.
enum class GarbageType : std::int32_t {
    Buildings = 0,
    TanksAndPlanes = 1,
};

// Era N holds the levels 10(N - 1) + 1 to 10N; numbering starts at 1.
enum class Era : std::int32_t {
    // No enumerator has the value 0, so a value-initialised Era is not a declared one: IsDefined
    // returns false and ToString gives "0". By the rule above, Second holds levels 11 to 20.
    First = 1,
    Second = 2,
    Third = 3,
    Fourth = 4,
};

// Visual themes of level scenes; no game logic reads them.
enum class LevelMode : std::int32_t {
    // Shares four names with TerrainType, but only Tropics has the same number (3) in both. Winter
    // is 4 here and 1 there, so convert by name and not by cast.
    Autumn = 0,
    Desert = 1,
    Plants = 2,
    Tropics = 3,
    Winter = 4,
};

// Summer has no counterpart in LevelMode, and Plants there has none here, so a conversion between
// the two must decide what to do with both.
enum class TerrainType : std::int32_t {
    Summer = 0,
    Winter = 1,
    Desert = 2,
    Tropics = 3,
    Autumn = 4,
};

}  // namespace Skivra

// These specialisations stand outside Skivra because a template can be specialised only from a
// namespace that encloses its own; the global namespace encloses BrimoLib, and Skivra does not.
// They must also come before the first use of Enum<T> for their type.
template <>
struct BrimoLib::Extensions::EnumNames<Skivra::PlaneType> {
    // The array size must match the number of rows. Too many rows do not compile, but too few do:
    // the rest are filled with value 0 and an empty name, which Count() would include and
    // RegisterEnum would pass on as a null name pointer.
    static constexpr std::array<EnumEntry<Skivra::PlaneType>, 11> Entries{{
        {Skivra::PlaneType::Plane1, "Plane1"},
        {Skivra::PlaneType::Plane2, "Plane2"},
        {Skivra::PlaneType::Plane3, "Plane3"},
        {Skivra::PlaneType::Plane4, "Plane4"},
        {Skivra::PlaneType::Plane5, "Plane5"},
        {Skivra::PlaneType::Plane6, "Plane6"},
        {Skivra::PlaneType::Plane7, "Plane7"},
        {Skivra::PlaneType::Plane8, "Plane8"},
        {Skivra::PlaneType::Plane9, "Plane9"},
        {Skivra::PlaneType::Plane10, "Plane10"},
        {Skivra::PlaneType::Plane11, "Plane11"},
    }};
};

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::PlaneProperty> {
    static constexpr std::array<EnumEntry<Skivra::PlaneProperty>, 8> Entries{{
        {Skivra::PlaneProperty::Armor, "Armor"},
        {Skivra::PlaneProperty::Fuel, "Fuel"},
        {Skivra::PlaneProperty::Speed, "Speed"},
        {Skivra::PlaneProperty::Maneuverability, "Maneuverability"},
        {Skivra::PlaneProperty::BombDamage, "BombDamage"},
        {Skivra::PlaneProperty::BombAttackSpeed, "BombAttackSpeed"},
        {Skivra::PlaneProperty::MachinegunDamage, "MachinegunDamage"},
        {Skivra::PlaneProperty::RocketDamage, "RocketDamage"},
    }};
};

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::BombType> {
    static constexpr std::array<EnumEntry<Skivra::BombType>, 5> Entries{{
        {Skivra::BombType::BombBase, "BombBase"},
        {Skivra::BombType::Bomb1, "Bomb1"},
        {Skivra::BombType::Bomb2, "Bomb2"},
        {Skivra::BombType::Bomb3, "Bomb3"},
        {Skivra::BombType::BombPremium, "BombPremium"},
    }};
};

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::ConsumableType> {
    // The text must equal what templates and files hold, letter for letter: Parse("Rapairs") gives
    // the value 4, while Parse("Repairs") gives none.
    static constexpr std::array<EnumEntry<Skivra::ConsumableType>, 7> Entries{{
        {Skivra::ConsumableType::Bomb1, "Bomb1"},
        {Skivra::ConsumableType::Bomb2, "Bomb2"},
        {Skivra::ConsumableType::Bomb3, "Bomb3"},
        {Skivra::ConsumableType::Bomb4, "Bomb4"},
        {Skivra::ConsumableType::Rapairs, "Rapairs"},
        {Skivra::ConsumableType::Fuel, "Fuel"},
        {Skivra::ConsumableType::Mine, "Mine"},
    }};
};

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::DifficultyLevel> {
    static constexpr std::array<EnumEntry<Skivra::DifficultyLevel>, 4> Entries{{
        {Skivra::DifficultyLevel::Easy, "Easy"},
        {Skivra::DifficultyLevel::Normal, "Normal"},
        {Skivra::DifficultyLevel::Hard, "Hard"},
        {Skivra::DifficultyLevel::VeryHard, "VeryHard"},
    }};
};

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::EndgameMode> {
    static constexpr std::array<EnumEntry<Skivra::EndgameMode>, 6> Entries{{
        {Skivra::EndgameMode::KillAllUnits, "KillAllUnits"},
        {Skivra::EndgameMode::KillTargets, "KillTargets"},
        {Skivra::EndgameMode::FlyThrough, "FlyThrough"},
        {Skivra::EndgameMode::KillSelectedType, "KillSelectedType"},
        {Skivra::EndgameMode::DestroyBuildings, "DestroyBuildings"},
        {Skivra::EndgameMode::Survive, "Survive"},
    }};
};

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::SceneElementType> {
    static constexpr std::array<EnumEntry<Skivra::SceneElementType>, 5> Entries{{
        {Skivra::SceneElementType::Unit, "Unit"},
        {Skivra::SceneElementType::Tank, "Tank"},
        {Skivra::SceneElementType::Cannon, "Cannon"},
        {Skivra::SceneElementType::Airplane, "Airplane"},
        {Skivra::SceneElementType::Building, "Building"},
    }};
};

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::ShootMode> {
    static constexpr std::array<EnumEntry<Skivra::ShootMode>, 3> Entries{{
        {Skivra::ShootMode::Gun, "Gun"},
        {Skivra::ShootMode::Rocket, "Rocket"},
        {Skivra::ShootMode::Bomb, "Bomb"},
    }};
};

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::GarbageType> {
    static constexpr std::array<EnumEntry<Skivra::GarbageType>, 2> Entries{{
        {Skivra::GarbageType::Buildings, "Buildings"},
        {Skivra::GarbageType::TanksAndPlanes, "TanksAndPlanes"},
    }};
};

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::Era> {
    // A row's position is not its value here: First stands at index 0 but has the value 1. Look
    // rows up through Enum<Era> instead of indexing by the number.
    static constexpr std::array<EnumEntry<Skivra::Era>, 4> Entries{{
        {Skivra::Era::First, "First"},
        {Skivra::Era::Second, "Second"},
        {Skivra::Era::Third, "Third"},
        {Skivra::Era::Fourth, "Fourth"},
    }};
};

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::LevelMode> {
    static constexpr std::array<EnumEntry<Skivra::LevelMode>, 5> Entries{{
        {Skivra::LevelMode::Autumn, "Autumn"},
        {Skivra::LevelMode::Desert, "Desert"},
        {Skivra::LevelMode::Plants, "Plants"},
        {Skivra::LevelMode::Tropics, "Tropics"},
        {Skivra::LevelMode::Winter, "Winter"},
    }};
};

template <>
struct BrimoLib::Extensions::EnumNames<Skivra::TerrainType> {
    static constexpr std::array<EnumEntry<Skivra::TerrainType>, 5> Entries{{
        {Skivra::TerrainType::Summer, "Summer"},
        {Skivra::TerrainType::Winter, "Winter"},
        {Skivra::TerrainType::Desert, "Desert"},
        {Skivra::TerrainType::Tropics, "Tropics"},
        {Skivra::TerrainType::Autumn, "Autumn"},
    }};
};

namespace Skivra {

// Registers these enumerations by name with the engine's registry.
void RegisterGameEnums();

}  // namespace Skivra
