/*
 * Holds the game's tuning tables and the small rules that read them. Each table is a
 * function-local static, built on the first call and returned by const reference, so callers share
 * one object and cannot change it. The lookup methods work on top: GetLevelReward scans the reward
 * table, GetAirplaneHpBonus searches the difficulty map, and the others compute or choose a value
 * from the constants of the class.
 */
#include "game/data/GameSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/foundation/Enum.h"

namespace Skivra {

using BrimoLib::Extensions::Enum;

// The arguments are upgrade price, minimum level and money price, in that order: Plane4 with (20,
// 9, 900) can be bought from player level 9 for 900 money.
const std::map<PlaneType, PlaneSettings>& GameSettings::Planes() {
    static const std::map<PlaneType, PlaneSettings> planes{
        {PlaneType::Plane1, PlaneSettings(1, 0, 0)},
        {PlaneType::Plane2, PlaneSettings(5, 3, 250)},
        {PlaneType::Plane3, PlaneSettings(10, 6, 500)},
        {PlaneType::Plane4, PlaneSettings(20, 9, 900)},
        {PlaneType::Plane5, PlaneSettings(40, 12, 1400)},
        {PlaneType::Plane6, PlaneSettings(90, 15, 1750)},
        {PlaneType::Plane7, PlaneSettings(120, 18, 2100)},
        {PlaneType::Plane8, PlaneSettings(150, 21, 2500)},
        {PlaneType::Plane9, PlaneSettings(200, 24, 3000)},
        {PlaneType::Plane10, PlaneSettings(300, 27, 3500)},
        {PlaneType::Plane11, PlaneSettings(500, 30, 5000)},
    };
    return planes;
}

const std::vector<PlaneType>& GameSettings::PlanesWithoutRockets() {
    static const std::vector<PlaneType> planes{PlaneType::Plane1, PlaneType::Plane2,
                                               PlaneType::Plane3, PlaneType::Plane4};
    return planes;
}

const std::vector<std::pair<std::string, LevelRewardPair>>& GameSettings::LevelsReward() {
    static const std::vector<std::pair<std::string, LevelRewardPair>> rewards = [] {
        std::vector<std::pair<std::string, LevelRewardPair>> table;
        for (int level = 1; level <= 40; ++level) {
            LevelRewardPair reward;
            // The milestone levels must be tested before the ranges, since the first match wins.
            // Level 4 gives (100, 100) and level 5 falls through to (50, 50); with the ranges
            // first, level 4 would get (50, 50) too.
            if (level == 4)
                reward = {100, 100};
            else if (level == 10)
                reward = {150, 150};
            else if (level == 20)
                reward = {250, 250};
            else if (level == 30)
                reward = {300, 300};
            else if (level == 40)
                reward = {500, 500};
            else if (level < 10)
                reward = {50, 50};
            else if (level < 20)
                reward = {100, 80};
            else if (level < 30)
                reward = {200, 100};
            else
                reward = {250, 150};
            // The key is built without zero padding, as in "Level 7", and must equal the level
            // name that GetLevelReward is given.
            table.emplace_back("Level " + std::to_string(level), reward);
        }
        return table;
    }();
    return rewards;
}

// A lookup has to allow for a missing key: at() throws on a consumable without a price.
const std::map<ConsumableType, int>& GameSettings::ConsumablePrices() {
    // Mines are never sold, so they have no price.
    static const std::map<ConsumableType, int> prices{
        {ConsumableType::Bomb1, 3},   {ConsumableType::Bomb2, 8},    {ConsumableType::Bomb3, 20},
        {ConsumableType::Bomb4, 300}, {ConsumableType::Rapairs, 30}, {ConsumableType::Fuel, 20},
    };
    return prices;
}

// Level 1 reads entry 0 and needs 50; level 29 reads entry 28 and needs 800. There is no entry for
// level 30, the maximum, so index level - 1 must not be used there. Raising MaxPlayerLevel needs
// more entries.
const std::array<int, 29>& GameSettings::LevelExp() {
    static const std::array<int, 29> exp{50,  80,  120, 160, 200, 240, 280, 320, 360, 400,
                                         425, 450, 465, 480, 500, 525, 550, 565, 580, 600,
                                         625, 650, 680, 700, 725, 750, 765, 780, 800};
    return exp;
}

// The Normal entry must stay, because GetAirplaneHpBonus falls back to it with at(), which throws
// when the key is missing.
const std::map<DifficultyLevel, float>& GameSettings::DifficultyHpBonus() {
    static const std::map<DifficultyLevel, float> bonus{
        {DifficultyLevel::Easy, 6.0f},
        {DifficultyLevel::Normal, 1.5f},
        {DifficultyLevel::Hard, 1.0f},
        {DifficultyLevel::VeryHard, 0.5f},
    };
    return bonus;
}

// Compares whole names, case included, and stops at the first match.
LevelRewardPair GameSettings::GetLevelReward(std::string_view levelName) {
    for (const auto& [name, reward] : LevelsReward())
        if (name == levelName) return reward;
    return {0, 0};
}

float GameSettings::GetAirplaneHpBonus(DifficultyLevel difficulty) {
    const auto& bonus = DifficultyHpBonus();
    const auto it = bonus.find(difficulty);
    if (it != bonus.end()) return it->second;
    // Only the four declared levels reach here in play; anything else gets the Normal factor.
    engine::Log::Error("No health bonus for difficulty " +
                       Enum<DifficultyLevel>::ToString(difficulty));
    return bonus.at(DifficultyLevel::Normal);
}

float GameSettings::GetPlayerDamageScale(DifficultyLevel difficulty) {
    return difficulty == DifficultyLevel::Easy ? 2.0f : 1.0f;
}

int GameSettings::GetConsumablesBombAmountScale(DifficultyLevel difficulty) {
    return difficulty == DifficultyLevel::Easy ? 5 : 1;
}

// Level 2 has exponent 0 and pays 70, level 3 pays 77, and level 4 gives 84.7, which rounds to 85.
int GameSettings::GetNewLevelMoneyReward(int playerLevel) {
    // The cast selects the float overload of std::pow; an int exponent would make it compute in
    // double.
    const float power = std::pow(MoneyMultiplierForLevel, static_cast<float>(playerLevel - 2));
    const float money = static_cast<float>(MoneyRewardForLevel) * power;
    // nearbyint rounds in the current mode, which is to-nearest with ties to even.
    return static_cast<int>(std::nearbyint(money));
}

float GameSettings::GetPropertyScale(PlaneProperty property) {
    switch (property) {
        case PlaneProperty::Armor:
            return HealthPropertyValueScale;
        case PlaneProperty::Fuel:
            return FuelPropertyValueScale;
        case PlaneProperty::Speed:
            return SpeedPropertyValueScale;
        case PlaneProperty::Maneuverability:
            return ManeuverabilityScale;
        case PlaneProperty::BombDamage:
            return BombDamageScale;
        case PlaneProperty::BombAttackSpeed:
            return BombAttackSpeedScale;
        case PlaneProperty::MachinegunDamage:
            return MachinegunDamageScale;
        case PlaneProperty::RocketDamage:
            return RocketDamageScale;
    }
    // Reached only by a value outside the cases above. A new property needs its own case, or its
    // scale is 0.
    return 0.0f;
}

}  // namespace Skivra
