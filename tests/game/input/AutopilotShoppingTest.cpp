#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/SaveData.h"
#include "game/input/AutopilotShopping.h"

namespace Skivra {
namespace {

// The shop's authored levels for the items (the menu scene's slots).
const std::map<ConsumableType, int> kItemLevels{
    {ConsumableType::Bomb2, 2}, {ConsumableType::Bomb3, 6}, {ConsumableType::Bomb4, 12}};

ShoppingState State(int money, int level, std::vector<PlaneData> planes, PlaneType selected,
                    EndgameMode goal, int era) {
    ShoppingState s;
    s.Money = money;
    s.PlayerLevel = level;
    // Enough of everything for any level unless a case says otherwise.
    s.Repairs = 10;
    s.Fuel = 10;
    s.Bombs = {{BombType::Bomb1, 30},
               {BombType::Bomb2, 10},
               {BombType::Bomb3, 20},
               {BombType::BombPremium, 0}};
    s.Planes = std::move(planes);
    s.SelectedPlane = selected;
    s.NextGoal = goal;
    s.NextEra = era;
    s.ItemMinLevels = kItemLevels;
    return s;
}

std::vector<std::string> Described(const std::vector<Purchase>& plan) {
    std::vector<std::string> out;
    for (const Purchase& p : plan) out.push_back(p.Describe());
    return out;
}

int Spent(const std::vector<Purchase>& plan) {
    int sum = 0;
    for (const Purchase& p : plan) sum += p.Cost;
    return sum;
}

PlaneData Upgraded(PlaneType type, std::vector<std::pair<PlaneProperty, int>> steps) {
    PlaneData d(type);
    for (const auto& [prop, n] : steps)
        for (int i = 0; i < n; ++i) d.AddUpgradeValue(prop);
    return d;
}

struct Case {
    const char* name;
    ShoppingState state;
    std::vector<std::string> bought;
};

TEST(AutopilotShoppingTest, WhatIsBoughtForMoneyStockAndTheNextLevel) {
    const PlaneData p1(PlaneType::Plane1), p2(PlaneType::Plane2), p3(PlaneType::Plane3);
    std::vector<Case> cases;

    // A fresh save after Level 1: full stock, Plane2 two levels off: it saves its money.
    cases.push_back({"saves for the next plane",
                     State(270, 2, {p1}, PlaneType::Plane1, EndgameMode::DestroyBuildings, 1),
                     {}});

    // Out of kits and refills with little money: the kits first, as many as it can.
    {
        ShoppingState s = State(100, 4, {p1}, PlaneType::Plane1, EndgameMode::Survive, 2);
        s.Repairs = 0;
        s.Fuel = 0;
        cases.push_back({"kits before refills", s, {"Rapairs x3"}});
    }
    // Topping up to the era's stock (era 3: 6 kits, 5 refills, 10 heavy bombs to pass a
    // level), then upgrades with what is left above the era's reserve (250): Plane5 unlocks
    // at 12, too far off to save for. 1000 - 120 - 18 - 250 pays five steps of 110 (Plane4
    // has no rockets).
    {
        ShoppingState s = State(1000, 10, {p1, PlaneData(PlaneType::Plane4)}, PlaneType::Plane4,
                                EndgameMode::FlyThrough, 3);
        s.Repairs = 2;
        s.Fuel = 5;
        s.Bombs[BombType::Bomb1] = 4;
        cases.push_back({"era stock, heavy bombs, then upgrades",
                         s,
                         {"Rapairs x4", "Bomb1 x6", "Plane4 Armor", "Plane4 MachinegunDamage",
                          "Plane4 BombDamage", "Plane4 Fuel", "Plane4 BombAttackSpeed"}});
    }
    // The best plane the level unlocks and the money buys with the bombs paid for; it is then
    // flown, and the bombs for ground units follow.
    {
        ShoppingState s = State(800, 6, {p1, p2}, PlaneType::Plane2, EndgameMode::KillAllUnits, 1);
        s.Bombs[BombType::Bomb2] = 0;
        s.Bombs[BombType::Bomb3] = 0;
        cases.push_back({"a better plane", s, {"Plane3", "Bomb2 x10", "Bomb3 x2"}});
    }
    // The same with 600: the plane would leave the bombs unpaid, so the bombs come first and
    // the money is kept for Plane3.
    {
        ShoppingState s = State(600, 6, {p1, p2}, PlaneType::Plane2, EndgameMode::KillAllUnits, 1);
        s.Bombs[BombType::Bomb2] = 0;
        s.Bombs[BombType::Bomb3] = 0;
        cases.push_back({"bombs before a plane", s, {"Bomb2 x10", "Bomb3 x2"}});
    }
    // A level too low for napalm and premium bombs: neither is bought.
    {
        ShoppingState s = State(3000, 5, {p1, p2}, PlaneType::Plane2, EndgameMode::KillTargets, 1);
        s.Bombs[BombType::Bomb2] = 10;
        s.Bombs[BombType::Bomb3] = 0;
        // Plane3 unlocks at the next level: 500 is kept; what is left above it and the
        // reserve buys every step Plane2 has (no rockets): 14 of 70.
        cases.push_back(
            {"no napalm below its level",
             s,
             {"Plane2 Armor", "Plane2 MachinegunDamage", "Plane2 BombDamage", "Plane2 Fuel",
              "Plane2 BombAttackSpeed", "Plane2 Speed", "Plane2 Maneuverability", "Plane2 Armor",
              "Plane2 MachinegunDamage", "Plane2 BombDamage", "Plane2 Fuel",
              "Plane2 BombAttackSpeed", "Plane2 Speed", "Plane2 Maneuverability"}});
    }
    // Flying an older plane while a better one is owned: the hangar chooses the better one,
    // and its upgrades (not the old plane's) are bought, skipping steps already bought.
    cases.push_back(
        {"the best owned plane is chosen",
         State(700, 6, {p1, Upgraded(PlaneType::Plane3, {{PlaneProperty::Armor, 2}})},
               PlaneType::Plane1, EndgameMode::Survive, 1),
         {"select Plane3", "Plane3 MachinegunDamage", "Plane3 BombDamage", "Plane3 Fuel",
          "Plane3 BombAttackSpeed", "Plane3 Speed", "Plane3 Maneuverability"}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Purchase> plan = PlanShopping(c.state);
        EXPECT_EQ(Described(plan), c.bought);
        EXPECT_LE(Spent(plan), c.state.Money);
    }
}

TEST(AutopilotShoppingTest, TheLastPlaneGetsEveryUpgradeOnceEachBeforeTheSecondSteps) {
    const ShoppingState s =
        State(10000, 30, {PlaneData(PlaneType::Plane1), PlaneData(PlaneType::Plane11)},
              PlaneType::Plane11, EndgameMode::KillAllUnits, 4);
    const std::vector<Purchase> plan = PlanShopping(s);
    ASSERT_EQ(plan.size(), 16u) << "8 properties, rockets included, two steps each";
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].What, Purchase::Kind::Upgrade);
        EXPECT_EQ(plan[i].Cost, 250);
        EXPECT_EQ(plan[i].Property, plan[i % 8].Property);
    }
    EXPECT_EQ(plan[0].Property, PlaneProperty::Armor);
    EXPECT_EQ(plan[4].Property, PlaneProperty::RocketDamage);
}

TEST(AutopilotShoppingTest, TheStockGrowsWithTheEraAndFollowsTheGoal) {
    EXPECT_EQ(StockFor(EndgameMode::KillAllUnits, 1).Repairs, 4);
    EXPECT_EQ(StockFor(EndgameMode::KillAllUnits, 4).Repairs, 7);
    EXPECT_EQ(StockFor(EndgameMode::KillAllUnits, 9).Repairs, 7) << "the era is 1 to 4";
    EXPECT_EQ(StockFor(EndgameMode::Survive, 2).Fuel, 4);
    EXPECT_EQ(StockFor(EndgameMode::DestroyBuildings, 2).Bombs.at(BombType::Bomb3), 8);
    EXPECT_EQ(StockFor(EndgameMode::DestroyBuildings, 2).Bombs.at(BombType::Bomb2), 0);
    EXPECT_EQ(StockFor(EndgameMode::KillSelectedType, 2).Bombs.at(BombType::Bomb2), 10);
    EXPECT_EQ(StockFor(EndgameMode::FlyThrough, 2).Bombs.at(BombType::Bomb1), 10);
    EXPECT_FALSE(StockFor(EndgameMode::KillTargets, 4).Bombs.contains(BombType::BombPremium));
}

TEST(AutopilotShoppingTest, TheStateIsReadFromTheProgressRecord) {
    SaveData save;
    save.Money = 321;
    save.Repairs = 2;
    save.Planes = {PlaneData(PlaneType::Plane1), PlaneData(PlaneType::Plane2)};
    save.SelectedPlane = PlaneType::Plane2;
    save.BombsAmount[BombType::Bomb2] = 7;
    const ShoppingState s = ShoppingState::From(save, EndgameMode::Survive, 3, kItemLevels);
    EXPECT_EQ(s.Money, 321);
    EXPECT_EQ(s.Repairs, 2);
    EXPECT_EQ(s.Bombs.at(BombType::Bomb2), 7);
    EXPECT_EQ(s.Planes.size(), 2u);
    EXPECT_EQ(s.SelectedPlane, PlaneType::Plane2);
    EXPECT_EQ(s.NextEra, 3);
    EXPECT_EQ(s.ItemMinLevels.at(ConsumableType::Bomb3), 6);
}

}  // namespace
}  // namespace Skivra
