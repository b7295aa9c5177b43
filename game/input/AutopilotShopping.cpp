/*
 * Turns a snapshot of the player's progress into an ordered list of purchases, without changing
 * the snapshot. PlanShopping runs a short-lived Planner over it; each step spends from one running
 * purse, so whatever comes earlier in Plan has first call on the money. StockFor sets the amounts
 * to top up to, and Spend is where a purchase is both paid for and recorded. The costs are the
 * planner's own estimate, taken from the GameSettings prices.
 */
#include "game/input/AutopilotShopping.h"

#include <algorithm>
#include <array>
#include <optional>

#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/foundation/BombItems.h"
#include "game/foundation/Enum.h"

namespace Skivra {
namespace {

template <typename T>
std::string NameOf(T value) {
    return std::string(BrimoLib::Extensions::Enum<T>::Name(value));
}

// The order the upgrades of the flown plane are bought in: what keeps it alive and what
// kills first.
constexpr std::array<PlaneProperty, 8> kUpgradeOrder{
    PlaneProperty::Armor, PlaneProperty::MachinegunDamage, PlaneProperty::BombDamage,
    PlaneProperty::Fuel,  PlaneProperty::RocketDamage,     PlaneProperty::BombAttackSpeed,
    PlaneProperty::Speed, PlaneProperty::Maneuverability};

// A plane has rockets unless it is on the list of planes without them, so a type the list doesn't
// mention counts as having them.
bool HasRockets(PlaneType type) {
    const auto& without = GameSettings::PlanesWithoutRockets();
    return std::find(without.begin(), without.end(), type) == without.end();
}

// Money kept back after the upgrades, for the stock the next visit tops up.
int Reserve(int era) {
    // Era 1 keeps back 150, era 4 keeps back 300.
    return 100 + 50 * era;
}

// Good for one Plan call: the purse runs down and the finished list is moved out.
class Planner {
public:
    explicit Planner(const ShoppingState& state) : _state(state), _money(state.Money) {}

    std::vector<Purchase> Plan() {
        const StockTargets stock = StockFor(_state.NextGoal, _state.NextEra);
        TopUp(ConsumableType::Rapairs, _state.Repairs, stock.Repairs);
        TopUp(ConsumableType::Fuel, _state.Fuel, stock.Fuel);
        // The plane is chosen before the bombs are bought, but with their cost set aside. With
        // 3000 left after repairs and fuel and 800 of bombs missing, a plane may cost at most
        // 2200.
        const PlaneType flown = ChoosePlane(BombsCost(stock));
        for (const auto& [bomb, want] : stock.Bombs) TopUp(ItemOf(bomb), Have(bomb), want);
        Upgrade(flown);
        return std::move(_plan);
    }

private:
    // An item without an entry needs no level.
    bool Sold(ConsumableType item) const {
        const auto it = _state.ItemMinLevels.find(item);
        return it == _state.ItemMinLevels.end() || _state.PlayerLevel >= it->second;
    }
    static int Price(ConsumableType item) { return GameSettings::ConsumablePrices().at(item); }
    int Have(BombType bomb) const {
        const auto it = _state.Bombs.find(bomb);
        return it == _state.Bombs.end() ? 0 : it->second;
    }

    // As many as are missing, or as the money buys.
    int Affordable(ConsumableType item, int have, int want) const {
        // Having more than the target is fine: nothing is bought and nothing is given back.
        if (!Sold(item) || want <= have) return 0;
        // Integer division rounds down to whole items: 5 missing at 30 each with 100 in the purse
        // gives 3.
        return std::min(want - have, _money / Price(item));
    }
    void TopUp(ConsumableType item, int have, int want) {
        const int amount = Affordable(item, have, want);
        // Also stops a purse that starts below zero from producing a negative amount.
        if (amount <= 0) return;
        Purchase p;
        p.What = Purchase::Kind::Item;
        p.Item = item;
        p.Amount = amount;
        p.Cost = amount * Price(item);
        Spend(p);
    }
    // The full price of the missing bombs, even when it exceeds the purse. ChoosePlane then sees a
    // negative remainder and buys no plane. Bombs the level doesn't allow are left out, as TopUp
    // would skip them too.
    int BombsCost(const StockTargets& stock) const {
        int cost = 0;
        for (const auto& [bomb, want] : stock.Bombs) {
            const ConsumableType item = ItemOf(bomb);
            if (Sold(item) && want > Have(bomb)) cost += (want - Have(bomb)) * Price(item);
        }
        return cost;
    }
    void Spend(const Purchase& p) {
        _money -= p.Cost;
        _plan.push_back(p);
    }

    bool Owns(PlaneType type) const {
        return std::any_of(_state.Planes.begin(), _state.Planes.end(),
                           [type](const PlaneData& d) { return d.Type == type; });
    }
    // Planes rank by their enum value; with none owned the answer is Plane1.
    PlaneType BestOwned() const {
        PlaneType best = PlaneType::Plane1;
        for (const PlaneData& d : _state.Planes) best = std::max(best, d.Type);
        return best;
    }

    // The best plane the level unlocks and the money buys with the bombs still paid for; the
    // best owned one when there is none. Returns the plane that flies the next level.
    PlaneType ChoosePlane(int bombsCost) {
        const PlaneType owned = BestOwned();
        std::optional<PlaneType> buy;
        // The last match wins, so the result is the best plane only while Planes() runs from lower
        // to higher types. A price of zero or less means the plane can't be bought here.
        for (const auto& [type, settings] : GameSettings::Planes())
            if (type > owned && !Owns(type) && _state.PlayerLevel >= settings.MinLevel &&
                settings.CommonPrice > 0 && settings.CommonPrice <= _money - bombsCost)
                buy = type;
        Purchase p;
        if (buy) {
            p.What = Purchase::Kind::Plane;
            p.Plane = *buy;
            p.Cost = GameSettings::Planes().at(*buy).CommonPrice;
            Spend(p);
            _bought = *buy;
            return *buy;
        }
        // Selecting costs nothing: Cost keeps its default of 0, so Spend only records the step.
        if (_state.SelectedPlane != owned) {
            p.What = Purchase::Kind::Select;
            p.Plane = owned;
            Spend(p);
        }
        return owned;
    }

    // The money held back for the next plane: one better than the flown plane that the player
    // level unlocks now or at the next level.
    int Savings(PlaneType flown) const {
        // Stops at the first match, the nearest step up when the types ascend. At player level 4 a
        // plane that needs level 5 already counts.
        for (const auto& [type, settings] : GameSettings::Planes())
            if (type > flown && !Owns(type) && settings.MinLevel <= _state.PlayerLevel + 1)
                return settings.CommonPrice;
        return 0;
    }

    void Upgrade(PlaneType flown) {
        const PlaneData* owned = nullptr;
        for (const PlaneData& d : _state.Planes)
            if (d.Type == flown) owned = &d;
        // A plane bought in this plan isn't among the owned ones yet, so it starts from fresh
        // data. Either way this is a copy, and the steps added below leave the state untouched.
        PlaneData data = owned && _bought != flown ? *owned : PlaneData(flown);
        const int price = data.GetUpgradePrice();
        // Kept apart from the purse so that the reserve and the savings stay out of reach. With
        // 1000 left, era 2 and 500 saved for a plane, the budget is 300; at 100 a step that buys
        // three upgrades. A negative budget buys none.
        int budget = _money - Reserve(_state.NextEra) - Savings(flown);
        // Going round by step evens out the properties: if armour is at 1 and the rest at 0, the
        // first round skips armour and raises the others before armour gets its second step.
        for (int step = 1; step <= data.GetUpgradeLimit(); ++step)
            for (PlaneProperty prop : kUpgradeOrder) {
                if (prop == PlaneProperty::RocketDamage && !HasRockets(flown)) continue;
                if (data.GetUpgradeValue(prop) >= step || budget < price) continue;
                data.AddUpgradeValue(prop);
                budget -= price;
                Purchase p;
                p.What = Purchase::Kind::Upgrade;
                p.Plane = flown;
                p.Property = prop;
                p.Cost = price;
                Spend(p);
            }
    }

    // Held by reference, so the state must outlive the planner.
    const ShoppingState& _state;
    int _money;
    std::optional<PlaneType> _bought;
    std::vector<Purchase> _plan;
};

}  // namespace

ShoppingState ShoppingState::From(const SaveData& save, EndgameMode nextGoal, int nextEra,
                                  std::map<ConsumableType, int> itemMinLevels) {
    ShoppingState s;
    s.Money = save.Money;
    s.PlayerLevel = save.PlayerLevel;
    s.Repairs = save.Repairs;
    s.Fuel = save.Fuel;
    for (const auto& [bomb, amount] : save.BombsAmount) s.Bombs[bomb] = amount;
    s.Planes = save.Planes;
    s.SelectedPlane = save.SelectedPlane;
    s.NextGoal = nextGoal;
    s.NextEra = nextEra;
    s.ItemMinLevels = std::move(itemMinLevels);
    return s;
}

std::string Purchase::Describe() const {
    switch (What) {
        case Kind::Plane:
            return NameOf(Plane);
        case Kind::Item:
            return NameOf(Item) + " x" + std::to_string(Amount);
        case Kind::Upgrade:
            return NameOf(Plane) + " " + NameOf(Property);
        case Kind::Select:
            return "select " + NameOf(Plane);
    }
    // Reached only if What holds a value outside the four kinds.
    return {};
}

std::vector<Purchase> PlanShopping(const ShoppingState& state) {
    return Planner(state).Plan();
}

StockTargets StockFor(EndgameMode goal, int era) {
    // Eras outside 1 to 4 count as the nearest end, so 0 gives the stock of era 1.
    era = std::clamp(era, 1, 4);
    StockTargets t;
    t.Repairs = 3 + era;
    t.Fuel = 2 + era;
    // KillTargets counts both here and under buildings, since its targets may be either, so it
    // gets all three kinds of bomb.
    const bool groundUnits = goal == EndgameMode::KillAllUnits ||
                             goal == EndgameMode::KillSelectedType ||
                             goal == EndgameMode::KillTargets;
    const bool buildings =
        goal == EndgameMode::DestroyBuildings || goal == EndgameMode::KillTargets;
    const bool passing = goal == EndgameMode::Survive || goal == EndgameMode::FlyThrough;
    t.Bombs[BombType::Bomb1] = passing ? 10 : 20;
    // A target of 0 is harmless: TopUp finds nothing missing.
    t.Bombs[BombType::Bomb2] = groundUnits ? 10 : 0;
    // In era 3 this gives 10 for buildings or targets, 6 for KillAllUnits and 0 for other goals.
    t.Bombs[BombType::Bomb3] = buildings                           ? 4 + 2 * era
                               : goal == EndgameMode::KillAllUnits ? 2 * era
                                                                   : 0;
    return t;
}

}  // namespace Skivra
