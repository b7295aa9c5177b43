#pragma once

#include "game/data/OrderedMap.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// The upgrade record of one owned plane, stored in the save file.
class PlaneData {
public:
    PlaneData() = default;
    explicit PlaneData(PlaneType pType) : Type(pType) {}

    PlaneType Type = PlaneType::Plane1;
    // Upgrades bought per property (0 ... MaxUpgradeLevel), in the order first upgraded; a
    // missing key means none.
    OrderedMap<PlaneProperty, int> Upgrades;
    // Kept with the record; nothing reads or changes it.
    int UpgradesAmount = 0;

    // True once the property has reached the upgrade limit.
    bool IsMaxLevel(PlaneProperty property) const;
    int GetUpgradeValue(PlaneProperty property) const;
    // One more upgrade. The limit is the caller's to check (the hangar asks IsMaxLevel first).
    void AddUpgradeValue(PlaneProperty property);
    // The price of one upgrade step of any property: 50 for Plane1 up to 250 for Plane11.
    int GetUpgradePrice() const;
    int GetUpgradeLimit() const;

    friend bool operator==(const PlaneData&, const PlaneData&) = default;
};

}  // namespace Skivra
