#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/data/PlaneData.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

class SaveData;

// What the autopilot's player knows when it goes shopping between two levels: its purse and
// stock, its planes, the level it flies next, and the player level each shop item needs.
struct ShoppingState {
    int Money = 0;
    int PlayerLevel = 1;
    int Repairs = 0;
    int Fuel = 0;
    std::map<BombType, int> Bombs;
    std::vector<PlaneData> Planes;  // owned, in the order bought
    PlaneType SelectedPlane = PlaneType::Plane1;
    // The next level: its goal and its era (1 to 4).
    EndgameMode NextGoal = EndgameMode::KillAllUnits;
    int NextEra = 1;
    // The shop's items and the player level each needs (a missing item needs none).
    std::map<ConsumableType, int> ItemMinLevels;

    // The state as the progress record holds it.
    static ShoppingState From(const SaveData& save, EndgameMode nextGoal, int nextEra,
                              std::map<ConsumableType, int> itemMinLevels);
};

// One thing done in the shop or the hangar.
struct Purchase {
    enum class Kind {
        Plane,    // buy Plane in the shop (the shop selects it)
        Item,     // buy Amount of Item in the shop
        Upgrade,  // one upgrade step of Property of Plane in the hangar
        Select,   // choose Plane in the hangar
    };
    Kind What = Kind::Item;
    PlaneType Plane = PlaneType::Plane1;
    ConsumableType Item = ConsumableType::Fuel;
    PlaneProperty Property = PlaneProperty::Armor;
    int Amount = 1;
    int Cost = 0;  // money spent, 0 for a selection

    // "Plane3", "Repairs x4", "Plane3 Armor" or "select Plane3", for reports.
    std::string Describe() const;
};

// How a sensible player spends between levels, in the order it is done:
// 1. repair kits and fuel refills topped up to a stock that grows with the era;
// 2. the best plane its level unlocks and its money buys with the stock paid for, which it
//    then flies (else the best plane it owns is chosen in the hangar);
// 3. bombs for the next level's goal: heavy bombs always, cluster bombs against ground units,
//    napalm against buildings and targets (as far as its level allows each kind);
// 4. upgrades of the plane it flies, armour and guns first, one step of each before the
//    second, with what is left above a reserve for the next stock, and nothing while it saves
//    for a better plane that its level unlocks (or is about to).
// Premium bombs are not bought: the game gives two, and one costs ten repair kits.
std::vector<Purchase> PlanShopping(const ShoppingState& state);

// The stock the plan tops up to before the next level.
struct StockTargets {
    int Repairs = 0;
    int Fuel = 0;
    std::map<BombType, int> Bombs;
};
StockTargets StockFor(EndgameMode goal, int era);

}  // namespace Skivra
