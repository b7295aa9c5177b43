#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// The shop record of one plane. UpgradePrice is kept with the record; property upgrades are
// priced by PlaneData::GetUpgradePrice.
struct PlaneSettings {
    PlaneSettings(int upgradePrice, int minLevel, int commonPrice)
        : UpgradePrice(upgradePrice), MinLevel(minLevel), CommonPrice(commonPrice) {}

    int UpgradePrice;
    int MinLevel;     // the player level from which the plane can be bought
    int CommonPrice;  // its price in money
};

// Experience and money paid once, on the first victory in a level.
using LevelRewardPair = std::pair<int, int>;  // (experience, money)

// The fixed tuning data of the game. The tables are built once, on first use.
class GameSettings {
public:
    static constexpr float DefaultSoundValue = 0.5f;
    static constexpr float DefaultMusicValue = 0.5f;
    static constexpr int MaxPlayerLevel = 30;
    static constexpr int PlaneProperyUpgradeAdditionalPrice = 20;
    static constexpr int PlaneProperyUpgradeMinPrice = 50;
    static constexpr int MaxUpgradeLevel = 2;
    // Enemy shooters hold fire for this long after a level loads.
    static constexpr float ShootDelaySinceLevelLoaded = 4.0f;
    static constexpr const char* Era1LastLevel = "Level 10";
    static constexpr const char* Era2LastLevel = "Level 20";
    static constexpr const char* Era3LastLevel = "Level 30";
    static constexpr const char* Era4LastLevel = "Level 40";

    static constexpr float HealthPropertyValueScale = 1.2f;
    static constexpr float FuelPropertyValueScale = 0.7f;
    static constexpr float SpeedPropertyValueScale = 0.5f;
    static constexpr float ManeuverabilityScale = 0.1f;
    static constexpr float BombAttackSpeedScale = 0.3f;  // subtracted from the bomb cooldown
    static constexpr float BombDamageScale = 0.2f;
    static constexpr float MachinegunDamageScale = 0.1f;
    static constexpr float RocketDamageScale = 0.1f;

    // The in-level repair (or fuel) hint shows once health (or fuel) falls to this fraction.
    static constexpr float TooltipPercentActivation = 0.5f;

    // Upgrade rows and shop labels that are not available.
    static constexpr engine::Color NotAvailableColor{0.8515625f, 0.90234375f, 0.83203125f, 1};
    // Upgrade rows that are available.
    static constexpr engine::Color OrangeColor{0.99609375f, 0.62109375f, 0.140625f, 1};

    static constexpr int MoneyRewardForLevel = 70;
    static constexpr float MoneyMultiplierForLevel = 1.1f;

    static const std::map<PlaneType, PlaneSettings>& Planes();
    // Planes that carry no rocket gun: the hangar shows their RocketDamage row unavailable.
    static const std::vector<PlaneType>& PlanesWithoutRockets();
    // Level scene name -> reward, in campaign order; the keys are the campaign's 40 levels.
    static const std::vector<std::pair<std::string, LevelRewardPair>>& LevelsReward();
    static const std::map<ConsumableType, int>& ConsumablePrices();
    // Entry L - 1: experience needed at player level L to reach level L + 1.
    static const std::array<int, 29>& LevelExp();
    static const std::map<DifficultyLevel, float>& DifficultyHpBonus();

    // The reward of a level; (0, 0) for a name outside the campaign (test scenes, menus).
    static LevelRewardPair GetLevelReward(std::string_view levelName);
    static float GetAirplaneHpBonus(DifficultyLevel difficulty);
    // Multiplies the damage of the plane's machine gun and rockets.
    static float GetPlayerDamageScale(DifficultyLevel difficulty);
    // Multiplies the bombs a bomb pickup gives.
    static int GetConsumablesBombAmountScale(DifficultyLevel difficulty);
    // The money paid on reaching a new player level: 70 x 1.1^(level - 2), power and product in
    // single precision, rounded to the nearest integer with halves to the even one.
    static int GetNewLevelMoneyReward(int playerLevel);
    // The scale constant that an upgrade of the property applies.
    static float GetPropertyScale(PlaneProperty property);
};

}  // namespace Skivra
