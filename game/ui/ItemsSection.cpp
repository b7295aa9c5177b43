/*
 * Sells fuel, repairs and bombs through one shared path. Initialize gives each slot a click
 * handler; the handler opens the quantity dialog through ShowAmountSelectionDialog, with
 * AmountRange setting its limits, and passes the Buy method to run on confirmation. Each Buy
 * method calls Pay first and adds the items to SaveData only if it succeeds. The dialog's range is
 * only a limit on the choice; Pay decides whether the purchase goes through.
 */
#include "game/ui/ItemsSection.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UISprite.h"
#include "game/audio/SoundPlayer.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/PurchaseAmountConfirmationView.h"
#include "game/ui/ShopSlotView.h"

namespace Skivra::UI {

void ItemsSection::Register() {
    engine::Registry::Record<BombViewData>("BombViewData", [](engine::Fields<BombViewData>& f) {
        f.Field("Type", &BombViewData::Type);
        f.Field("View", &BombViewData::View);
    });
    engine::Registry::Register<ItemsSection>("ItemsSection", [](engine::Fields<ItemsSection>& f) {
        f.Field("Fuel", &ItemsSection::Fuel);
        f.Field("Repairs", &ItemsSection::Repairs);
        f.Field("_bombs", &ItemsSection::_bombs);
    });
}

// Call it once per section, since each call adds the handlers again. The handlers capture this, so
// the section must outlive the clicks.
void ItemsSection::Initialize() {
    if (ConsumableSlotView* fuel = Fuel.get())
        fuel->OnClickSingal.Add([this](ShopSlotView& view) {
            if (auto* slot = dynamic_cast<CommonSlotView*>(&view))
                ShowAmountSelectionDialog(
                    *slot, [this](int v) { BuyFuel(v); }, false);
        });
    if (ConsumableSlotView* repairs = Repairs.get())
        repairs->OnClickSingal.Add([this](ShopSlotView& view) {
            if (auto* slot = dynamic_cast<CommonSlotView*>(&view))
                ShowAmountSelectionDialog(
                    *slot, [this](int v) { BuyRepairs(v); }, false);
        });
    for (const BombViewData& bomb : _bombs) {
        ConsumableSlotView* view = bomb.View.get();
        if (!view) continue;
        // Copied so that the handler holds the kind itself and not a reference into _bombs.
        const BombType type = bomb.Type;
        view->OnClickSingal.Add([this, type](ShopSlotView& clicked) {
            auto* slot = dynamic_cast<CommonSlotView*>(&clicked);
            if (!slot) return;
            // Read at the click, so the bomb is charged at the price the dialog was opened with.
            // Fuel and repairs look theirs up in GameSettings when they are bought.
            const int price = slot->Price;
            ShowAmountSelectionDialog(
                *slot, [this, price, type](int v) { BuyBomb(v, price, type); }, true);
        });
    }
}

bool ItemsSection::AmountRange(int price, int money, int& min, int& max) {
    if (price <= 0) return false;
    // For a whole price of 1 or more this comes to 1: 1 / 250 is 0.004, rounded up to 1.
    min = static_cast<int>(std::ceil(1.0f / static_cast<float>(price)));
    // Rounded down, so a part of an item is not offered: 1000 money at a price of 300 gives 3.33,
    // so 3.
    max = static_cast<int>(std::floor(static_cast<float>(money) / static_cast<float>(price)));
    return true;
}

void ItemsSection::ShowAmountSelectionDialog(CommonSlotView& view,
                                             std::function<void(int)> onConfirm, bool rotateIcon) {
    SoundPlayer::PlayButtonSound();
    int min = 0, max = 0;
    if (!AmountRange(view.Price, SaveData::Instance().Money, min, max)) {
        engine::Log::Error("A shop item without a price is not sold");
        return;
    }
    auto* dialog =
        DialogsManager::Show<PurchaseAmountConfirmationView>(GUIElements::PurchaseAmountPanel);
    if (!dialog) return;
    const std::string icon = view.Icon ? view.Icon->spriteName : std::string();
    dialog->Initialize(min, max, view.Price, icon, std::move(onConfirm), rotateIcon, false);
    if (const engine::UILocalize* name = view.NameLabel.get()) dialog->SetItemName(name->key);
}

// Charges for the whole amount or for nothing.
bool ItemsSection::Pay(int amount, int price) {
    // Multiplied in 64 bits, because 50000 items at 50000 make 2500000000, more than an int holds.
    // Such a total is refused before the cast below.
    const std::int64_t total = static_cast<std::int64_t>(amount) * price;
    // SpendMoney stands last because it takes the money; the earlier tests must pass before it is
    // called.
    if (amount <= 0 || price <= 0 || total > std::numeric_limits<int>::max() ||
        !SaveData::Instance().SpendMoney(static_cast<int>(total))) {
        engine::Log::Warning("A shop purchase was refused: the money could not be spent");
        return false;
    }
    return true;
}

void ItemsSection::BuyFuel(int value) {
    const int price = GameSettings::ConsumablePrices().at(ConsumableType::Fuel);
    if (Pay(value, price)) SaveData::Instance().AddFuel(value);
}

void ItemsSection::BuyRepairs(int value) {
    const int price = GameSettings::ConsumablePrices().at(ConsumableType::Rapairs);
    if (Pay(value, price)) SaveData::Instance().AddRepairs(value);
}

void ItemsSection::BuyBomb(int value, int price, BombType bType) {
    if (Pay(value, price)) SaveData::Instance().AddBombs(bType, value);
}

}  // namespace Skivra::UI
