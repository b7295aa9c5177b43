/*
 * Pins the game's enumerations and balance numbers to values written out by hand, so an accidental
 * change to a table or a declaration shows up as a failed row. The enumerations are checked both
 * as names and as numbers. Rewards, prices, experience and difficulty factors are read straight
 * from GameSettings without a scene, and PlaneData is tested for how one plane counts its
 * upgrades. Input outside the declared ranges has its own rows, since it must give a defined
 * answer: nothing, zero or a fallback.
 */
#include "game/data/GameSettings.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/PlaneData.h"
#include "game/foundation/BombItems.h"
#include "game/foundation/MenuEnums.h"

using namespace Skivra;
using BrimoLib::Extensions::Enum;

// The numbers are pinned as well as the names, because a new enumerator in the middle would
// silently shift the ones after it. Plane names count from 1 and values from 0, so value 0 is
// Plane1 and value 10 is Plane11.
TEST(GameEnumsTest, ValuesAndNamesInDeclarationOrder) {
    EXPECT_EQ(Enum<PlaneType>::Count(), 11);
    const auto planes = Enum<PlaneType>::GetEnumValues();
    ASSERT_EQ(planes.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(static_cast<int>(planes[i]), i);
        EXPECT_EQ(Enum<PlaneType>::Name(planes[i]), "Plane" + std::to_string(i + 1));
    }
    EXPECT_EQ(Enum<BombType>::Count(), 5);
    EXPECT_EQ(Enum<PlaneProperty>::Name(PlaneProperty::RocketDamage), "RocketDamage");
    EXPECT_EQ(static_cast<int>(PlaneProperty::RocketDamage), 7);
    EXPECT_EQ(Enum<ConsumableType>::Name(ConsumableType::Rapairs), "Rapairs");
    EXPECT_EQ(static_cast<int>(ConsumableType::Mine), 6);
    EXPECT_EQ(static_cast<int>(EndgameMode::Survive), 5);
    EXPECT_EQ(static_cast<int>(SceneElementType::Building), 4);
    EXPECT_EQ(static_cast<int>(GarbageType::TanksAndPlanes), 1);
    EXPECT_EQ(static_cast<int>(DifficultyLevel::VeryHard), 3);
    EXPECT_EQ(static_cast<int>(TerrainType::Autumn), 4);
    EXPECT_EQ(static_cast<int>(LevelMode::Winter), 4);
}

// With values 1 to 4, a zero-initialised Era is not a declared era, and FromInt must refuse it.
TEST(GameEnumsTest, EraStartsAtOne) {
    const auto eras = Enum<Era>::GetEnumValues();
    ASSERT_EQ(eras.size(), 4u);
    EXPECT_EQ(static_cast<int>(eras.front()), 1);
    EXPECT_EQ(static_cast<int>(eras.back()), 4);
    EXPECT_FALSE(Enum<Era>::FromInt(0).has_value());
}

TEST(GameEnumsTest, GapsAndNegativeValues) {
    // GUIElements skips 6; the language enumeration starts at -1; shortcuts are key codes.
    EXPECT_EQ(Enum<GUIElements>::Count(), 7);
    // Seven values with a gap at 6 run up to 7, so FromInt has to look for a declared value. A
    // check against Count alone would accept 6 and refuse 7.
    EXPECT_FALSE(Enum<GUIElements>::FromInt(6).has_value());
    EXPECT_EQ(Enum<GUIElements>::FromInt(7), GUIElements::ToastPanel);
    EXPECT_EQ(Enum<Lanuages>::FromInt(-1), Lanuages::Undefined);
    EXPECT_EQ(Enum<Lanuages>::Parse("Russian"), Lanuages::Russian);
    EXPECT_EQ(static_cast<int>(GamepadShortcuts::AltConfirm), 332);
    EXPECT_EQ(Enum<KeyEvent>::Count(), 10);
    EXPECT_EQ(Enum<KeyEvent>::Name(KeyEvent::DirectDropBombPremium), "DirectDropBombPremium");
}

// Parsing is exact and case-sensitive and gives none for anything else. ToString still answers for
// an undeclared value, with its number as text, so its result cannot always be parsed back.
TEST(GameEnumsTest, ParseAcceptsOnlyDeclaredNames) {
    EXPECT_EQ(Enum<PlaneType>::Parse("Plane11"), PlaneType::Plane11);
    EXPECT_FALSE(Enum<PlaneType>::Parse("plane11").has_value());
    EXPECT_FALSE(Enum<PlaneType>::Parse("Plane12").has_value());
    EXPECT_FALSE(Enum<PlaneType>::Parse("").has_value());
    EXPECT_EQ(Enum<PlaneType>::ToString(static_cast<PlaneType>(42)), "42");
}

// The fourth item pairs with BombPremium, so the names do not match across the two enumerations.
// Values without a partner fall back to Bomb1. A caller must therefore know that an item is a bomb
// before asking, as Fuel also answers Bomb1, and BombBase turned into an item and back comes out
// as Bomb1.
TEST(GameEnumsTest, BombItemsAndBombKindsMapBothWays) {
    const std::vector<std::pair<ConsumableType, BombType>> pairs{
        {ConsumableType::Bomb1, BombType::Bomb1},
        {ConsumableType::Bomb2, BombType::Bomb2},
        {ConsumableType::Bomb3, BombType::Bomb3},
        {ConsumableType::Bomb4, BombType::BombPremium}};
    for (const auto& [item, bomb] : pairs) {
        EXPECT_EQ(BombOf(item), bomb);
        EXPECT_EQ(ItemOf(bomb), item);
    }
    EXPECT_EQ(BombOf(ConsumableType::Fuel), BombType::Bomb1);
    EXPECT_EQ(ItemOf(BombType::BombBase), ConsumableType::Bomb1);
}

// The rows sit on both sides of the places where rewards change, such as levels 9, 10 and 11. The
// pair holds experience first and money second; rows like 100 and 80 would expose a swap. Names
// are matched exactly, so "level 4" in lower case, a level past 40 and an empty name all give zero
// for both.
TEST(GameSettingsTest, LevelRewards) {
    struct Case {
        const char* level;
        int exp, money;
    };
    const Case cases[] = {
        {"Level 1", 50, 50},    {"Level 3", 50, 50},
        {"Level 4", 100, 100},  {"Level 9", 50, 50},
        {"Level 10", 150, 150}, {"Level 11", 100, 80},
        {"Level 19", 100, 80},  {"Level 20", 250, 250},
        {"Level 21", 200, 100}, {"Level 30", 300, 300},
        {"Level 39", 250, 150}, {"Level 40", 500, 500},
        {"Level 41", 0, 0},     {"level 4", 0, 0},
        {"Main", 0, 0},         {"", 0, 0},
    };
    for (const Case& c : cases) {
        const auto reward = GameSettings::GetLevelReward(c.level);
        EXPECT_EQ(reward.first, c.exp) << c.level;
        EXPECT_EQ(reward.second, c.money) << c.level;
    }
}

// The list runs in the order of play. Sorted by name, "Level 10" would come second and not tenth.
TEST(GameSettingsTest, CampaignListsFortyLevelsInOrder) {
    const auto& levels = GameSettings::LevelsReward();
    ASSERT_EQ(levels.size(), 40u);
    EXPECT_EQ(levels.front().first, "Level 1");
    EXPECT_EQ(levels[9].first, "Level 10");
    EXPECT_EQ(levels.back().first, "Level 40");
}

// The rows fit 70 × 1.1^(level - 2) rounded to the nearest whole number: level 4 gives 84.7, so
// 85, and level 10 gives 150.05, so 150. Cutting off the fraction would already fail at level 4.
TEST(GameSettingsTest, NewLevelMoneyReward) {
    const std::pair<int, int> cases[] = {{2, 70},   {3, 77},   {4, 85},   {5, 93},
                                         {10, 150}, {20, 389}, {30, 1009}};
    for (const auto& [level, money] : cases)
        EXPECT_EQ(GameSettings::GetNewLevelMoneyReward(level), money) << "level " << level;
}

TEST(GameSettingsTest, PlaneTable) {
    const auto& planes = GameSettings::Planes();
    ASSERT_EQ(planes.size(), 11u);
    EXPECT_EQ(planes.at(PlaneType::Plane1).CommonPrice, 0);
    EXPECT_EQ(planes.at(PlaneType::Plane2).MinLevel, 3);
    EXPECT_EQ(planes.at(PlaneType::Plane6).CommonPrice, 1750);
    EXPECT_EQ(planes.at(PlaneType::Plane6).UpgradePrice, 90);
    EXPECT_EQ(planes.at(PlaneType::Plane11).MinLevel, 30);
    EXPECT_EQ(planes.at(PlaneType::Plane11).CommonPrice, 5000);
    // Starts below zero so that the first plane passes even with an unlock level of 0. The
    // comparison is strict, so no two planes may unlock at the same level.
    int lastLevel = -1;
    for (const auto& [type, settings] : planes) {
        EXPECT_GT(settings.MinLevel, lastLevel) << "unlock levels rise with the plane";
        lastLevel = settings.MinLevel;
    }
    // Copied into a set so that the order of the list does not matter.
    const std::set<PlaneType> noRockets(GameSettings::PlanesWithoutRockets().begin(),
                                        GameSettings::PlanesWithoutRockets().end());
    EXPECT_EQ(noRockets, (std::set<PlaneType>{PlaneType::Plane1, PlaneType::Plane2,
                                              PlaneType::Plane3, PlaneType::Plane4}));
}

TEST(GameSettingsTest, PricesAndExperience) {
    const auto& prices = GameSettings::ConsumablePrices();
    EXPECT_EQ(prices.at(ConsumableType::Bomb1), 3);
    EXPECT_EQ(prices.at(ConsumableType::Bomb2), 8);
    EXPECT_EQ(prices.at(ConsumableType::Bomb3), 20);
    EXPECT_EQ(prices.at(ConsumableType::Bomb4), 300);
    EXPECT_EQ(prices.at(ConsumableType::Rapairs), 30);
    EXPECT_EQ(prices.at(ConsumableType::Fuel), 20);
    EXPECT_FALSE(prices.count(ConsumableType::Mine)) << "mines are never sold";

    const auto& exp = GameSettings::LevelExp();
    EXPECT_EQ(exp.front(), 50);
    EXPECT_EQ(exp[1], 80);
    EXPECT_EQ(exp.back(), 800);
    // Only the first two entries and the last are checked one by one. The sum guards those in
    // between against a changed, dropped or added value.
    int total = 0;
    for (int e : exp) total += e;
    EXPECT_EQ(total, 13825);
}

// Normal is not neutral for health: its factor is 1.5, and Hard is the one at 1. Damage and bomb
// amounts differ from 1 on Easy alone.
TEST(GameSettingsTest, DifficultyFactors) {
    struct Case {
        DifficultyLevel level;
        float hp, damage;
        int bombs;
    };
    const Case cases[] = {
        {DifficultyLevel::Easy, 6.0f, 2.0f, 5},
        {DifficultyLevel::Normal, 1.5f, 1.0f, 1},
        {DifficultyLevel::Hard, 1.0f, 1.0f, 1},
        {DifficultyLevel::VeryHard, 0.5f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GameSettings::GetAirplaneHpBonus(c.level), c.hp);
        EXPECT_FLOAT_EQ(GameSettings::GetPlayerDamageScale(c.level), c.damage);
        EXPECT_EQ(GameSettings::GetConsumablesBombAmountScale(c.level), c.bombs);
    }
}

// The upgraded value of each property, as the plane computes it from its base values with the
// scale of the property: each row is the formula of that property, worked out by hand.
TEST(GameSettingsTest, PropertyScalesGiveTheUpgradeFormulas) {
    // The scale is a bare number that does not say how to apply it. Whether it is a fraction of
    // the base value, and whether it adds or takes off, is known only to the code that uses it, so
    // each row states both.
    struct Case {
        PlaneProperty property;
        float base;
        int level;
        bool relative;  // the scale is a fraction of the base value, not an amount
        float sign;     // -1: each level takes the amount off
        float expected;
    };
    const Case cases[] = {
        // MaxHealth 100: + L x 1.2 x MaxHealth.
        {PlaneProperty::Armor, 100, 2, true, 1, 340},
        // MaxFuel 50: + L x 0.7 x MaxFuel.
        {PlaneProperty::Fuel, 50, 1, true, 1, 85},
        // MaxSpeed 6: + L x 0.5.
        {PlaneProperty::Speed, 6, 2, false, 1, 7},
        // RotateSpeed 2: + L x 0.1.
        {PlaneProperty::Maneuverability, 2, 2, false, 1, 2.2f},
        // DamageModificator 1: + L x 0.2.
        {PlaneProperty::BombDamage, 1, 2, false, 1, 1.4f},
        // BombCooldown 1.5: - L x 0.3.
        {PlaneProperty::BombAttackSpeed, 1.5f, 2, false, -1, 0.9f},
        // Machine gun damage 1: + L x 0.1.
        {PlaneProperty::MachinegunDamage, 1, 1, false, 1, 1.1f},
        // Rocket damage 5: + L x 0.1.
        {PlaneProperty::RocketDamage, 5, 2, false, 1, 5.2f},
    };
    for (const Case& c : cases) {
        const float scale = GameSettings::GetPropertyScale(c.property);
        // Armor has a scale of 1.2 on a base of 100, so a step is 120 and two levels give 100 + 2
        // × 120 = 340. The bomb cooldown uses 0.3 as it is and subtracts: 1.5 - 2 × 0.3 = 0.9.
        const float step = c.relative ? scale * c.base : scale;
        EXPECT_NEAR(c.base + c.sign * static_cast<float>(c.level) * step, c.expected, 1e-5f)
            << Enum<PlaneProperty>::ToString(c.property);
    }
}

// The value 7 lies outside the declared 0 to 3. The capture must exist before the call to catch
// its error, and the single entry shows that the fallback is reported once.
TEST(GameSettingsTest, UndeclaredDifficultyLogsAndUsesNormal) {
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(GameSettings::GetAirplaneHpBonus(static_cast<DifficultyLevel>(7)), 1.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(PlaneDataTest, UpgradePrices) {
    EXPECT_EQ(PlaneData(PlaneType::Plane1).GetUpgradePrice(), 50);
    EXPECT_EQ(PlaneData(PlaneType::Plane3).GetUpgradePrice(), 90);
    EXPECT_EQ(PlaneData(PlaneType::Plane11).GetUpgradePrice(), 250);
    EXPECT_EQ(PlaneData(PlaneType::Plane5).GetUpgradeLimit(), 2);
}

TEST(PlaneDataTest, UpgradesCountUpToTheLimit) {
    PlaneData plane(PlaneType::Plane2);
    EXPECT_FALSE(plane.IsMaxLevel(PlaneProperty::Armor));
    // A property that was never upgraded reads as 0. The lookup must not insert it, as operator[]
    // on a standard map would.
    EXPECT_EQ(plane.GetUpgradeValue(PlaneProperty::Armor), 0);
    EXPECT_TRUE(plane.Upgrades.empty()) << "reading a missing property adds no key";

    // One step for Speed and two for Armor: with a limit of 2 only Armor becomes full, which shows
    // that each property is counted on its own. Speed goes first so that the order of the keys can
    // be checked at the end.
    plane.AddUpgradeValue(PlaneProperty::Speed);
    plane.AddUpgradeValue(PlaneProperty::Armor);
    EXPECT_FALSE(plane.IsMaxLevel(PlaneProperty::Armor));
    plane.AddUpgradeValue(PlaneProperty::Armor);
    EXPECT_TRUE(plane.IsMaxLevel(PlaneProperty::Armor));
    EXPECT_EQ(plane.GetUpgradeValue(PlaneProperty::Armor), 2);
    EXPECT_FALSE(plane.IsMaxLevel(PlaneProperty::Speed));

    // Keys keep the order in which they were first upgraded.
    ASSERT_EQ(plane.Upgrades.size(), 2u);
    EXPECT_EQ(plane.Upgrades.begin()->first, PlaneProperty::Speed);
}
