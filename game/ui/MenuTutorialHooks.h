#pragma once

#include <functional>

namespace Skivra::UI {

class PlaneShopSlotView;

// What the shop and the hangar tell the menu tutorial, which lives above the interface: the
// tutorial fills these when it starts and empties them when it goes. Empty hooks are skipped.
struct MenuTutorialHooks {
    // A plane was paid for, saved and its slot shows it owned.
    static inline std::function<void(PlaneShopSlotView&)> PlaneGained;
    // A property upgrade was paid for and saved (the upgrade lesson is over).
    static inline std::function<void()> PlaneUpgraded;

    static void Reset() {
        PlaneGained = nullptr;
        PlaneUpgraded = nullptr;
    }
};

}  // namespace Skivra::UI
