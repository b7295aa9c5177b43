/*
 * Shows a price and waits for one answer. Initialize stores the purchase callback and turns key
 * navigation off; both answers end in Close, which turns it on again. Once _closed is set, further
 * answers are ignored.
 */
#include "game/ui/PaymentConfirmationPanelView.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UILabel.h"
#include "game/audio/SoundPlayer.h"
#include "game/ui/SetKeyNavigationActiveCommand.h"

namespace Skivra::UI {

void PaymentConfirmationPanelView::Register() {
    engine::Registry::Register<PaymentConfirmationPanelView>(
        "PaymentConfirmationPanelView", [](engine::Fields<PaymentConfirmationPanelView>& f) {
            f.Inherit<DialogBase>();
            f.Field("PriceLabel", &PaymentConfirmationPanelView::PriceLabel);
            f.Message("OnYesClick", &PaymentConfirmationPanelView::OnYesClick);
            f.Message("OnNoClick", &PaymentConfirmationPanelView::OnNoClick);
        });
}

void PaymentConfirmationPanelView::Initialize(std::function<void()> onSuccess, int price) {
    OnSuccess = std::move(onSuccess);
    if (engine::UILabel* label = PriceLabel.get()) label->SetText(std::to_string(price));
    // A repeated Initialize replaces the callback and the price but switches the navigation off
    // just once.
    if (!_initialized) SetKeyNavigationActiveCommand(false).Execute();
    _initialized = true;
}

void PaymentConfirmationPanelView::OnYesClick() {
    if (_closed) return;
    if (OnSuccess) OnSuccess();
    SoundPlayer::PlayMoneySound();
    Close();
}

void PaymentConfirmationPanelView::OnNoClick() {
    if (_closed) return;
    SoundPlayer::PlayButtonSound();
    Close();
}

void PaymentConfirmationPanelView::Close() {
    if (_closed) return;
    // Set before the base class closes, so a repeated call returns early and the navigation is
    // switched back on a single time.
    _closed = true;
    DialogBase::Close();
    if (_initialized) SetKeyNavigationActiveCommand(true).Execute();
}

}  // namespace Skivra::UI
