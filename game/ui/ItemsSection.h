#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/GameEnums.h"

namespace Skivra::UI {

class CommonSlotView;
class ConsumableSlotView;

// A bomb slot of the shop and the kind of bomb it sells.
struct BombViewData {
    BombType Type = BombType::Bomb1;
    engine::Handle<ConsumableSlotView> View;
};

// The consumables: fuel refills, repair kits and the bombs that are counted. A slot's click
// (level and money permitting) opens the quantity dialog; accepting pays and adds the items.
class ItemsSection : public engine::Component {
public:
    engine::Handle<ConsumableSlotView> Fuel;
    engine::Handle<ConsumableSlotView> Repairs;
    std::vector<BombViewData> _bombs;

    static void Register();

    void Initialize();
    void ShowAmountSelectionDialog(CommonSlotView& view, std::function<void(int)> onConfirm,
                                   bool rotateIcon);
    // Each pays for the amount first and adds nothing when the money cannot be spent.
    void BuyFuel(int value);
    void BuyRepairs(int value);
    void BuyBomb(int value, int price, BombType bType);

    // The quantity dialog's range for a unit price and the money: 1 up to what the money
    // buys. False for a price that is not positive (nothing is sold for nothing).
    static bool AmountRange(int price, int money, int& min, int& max);

private:
    static bool Pay(int amount, int price);
};

}  // namespace Skivra::UI
