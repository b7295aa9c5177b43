/*
 * Answers upgrade and price questions for one plane from its record and the GameSettings
 * constants.
 */
#include "game/data/PlaneData.h"

#include "game/data/GameSettings.h"

namespace Skivra {

bool PlaneData::IsMaxLevel(PlaneProperty property) const {
    return GetUpgradeValue(property) >= GameSettings::MaxUpgradeLevel;
}

int PlaneData::GetUpgradeValue(PlaneProperty property) const {
    const int* count = Upgrades.Find(property);
    return count ? *count : 0;
}

void PlaneData::AddUpgradeValue(PlaneProperty property) {
    // A missing property is first added with 0, so its first upgrade gives 1 and fixes its place
    // in the order.
    Upgrades[property] += 1;
}

int PlaneData::GetUpgradePrice() const {
    return GameSettings::PlaneProperyUpgradeMinPrice +
           GameSettings::PlaneProperyUpgradeAdditionalPrice * static_cast<int>(Type);
}

int PlaneData::GetUpgradeLimit() const {
    return GameSettings::MaxUpgradeLevel;
}

}  // namespace Skivra
