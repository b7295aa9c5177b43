/*
 * Holds one count between a minimum and a maximum and keeps the labels and the slider in step with
 * it. Buttons and stick go through Shift, which changes the count and then moves the slider; a
 * slider change arrives in OnBarChange, which only sets the count. Initialize supplies the limits,
 * price and callback and turns key navigation off; Close turns it back on, whether reached by
 * accepting or by going back.
 */
#include "game/ui/PurchaseAmountConfirmationView.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "game/audio/SoundPlayer.h"
#include "game/input/InputDispatcher.h"
#include "game/ui/SetKeyNavigationActiveCommand.h"
#include "game/ui/StickNavigationProcessor.h"
#include "game/ui/TweenProgressBar.h"

namespace Skivra::UI {

// Defined here, where StickNavigationProcessor is a complete type, because the header only
// declares it and the unique_ptr must be able to delete it.
PurchaseAmountConfirmationView::PurchaseAmountConfirmationView() = default;
PurchaseAmountConfirmationView::~PurchaseAmountConfirmationView() = default;

void PurchaseAmountConfirmationView::Register() {
    engine::Registry::Register<PurchaseAmountConfirmationView>(
        "PurchaseAmountConfirmationView", [](engine::Fields<PurchaseAmountConfirmationView>& f) {
            f.Inherit<DialogBase>();
            f.Field("SliderTweener", &PurchaseAmountConfirmationView::SliderTweener);
            f.Field("ItemsCount", &PurchaseAmountConfirmationView::ItemsCount);
            f.Field("PriceLabel", &PurchaseAmountConfirmationView::PriceLabel);
            f.Field("IconSprite", &PurchaseAmountConfirmationView::IconSprite);
            f.Field("ItemName", &PurchaseAmountConfirmationView::ItemName);
            f.Message("OnPlusClick", &PurchaseAmountConfirmationView::OnPlusClick);
            f.Message("OnMinusClick", &PurchaseAmountConfirmationView::OnMinusClick);
            f.Message("OnAccept", &PurchaseAmountConfirmationView::OnAccept);
        });
}

// Works from the floor, so negative values round the same way: -1.5 has floor -2 and rest 0.5, and
// stays at the even -2. The parity test is != 0 because -1 % 2 is -1 in C++.
int PurchaseAmountConfirmationView::RoundHalfToEven(float value) {
    const float floor = std::floor(value);
    const float rest = value - floor;
    int result = static_cast<int>(floor);
    if (rest > 0.5f || (rest == 0.5f && result % 2 != 0)) ++result;
    return result;
}

void PurchaseAmountConfirmationView::Initialize(int min, int max, int price,
                                                const std::string& iconSpriteName,
                                                std::function<void(int)> onConfirm, bool rotateIcon,
                                                bool isPremium) {
    (void)isPremium;
    _minValue = min;
    _maxValue = max;
    _price = price;
    _onConfirm = std::move(onConfirm);
    SetIcon(iconSpriteName, rotateIcon);
    if (TweenProgressBar* slider = SliderTweener.get())
        slider->OnBarChangeSignal.Add(this, &PurchaseAmountConfirmationView::OnBarChange);
    _currentValue = 0;
    // Goes through the clamp to get the starting count: with a minimum of 1 and a price of 50, 0
    // is raised to 1, and the labels show 1 and 50.
    SetValue(0);
    // Places the bar directly instead of easing it, and without running its change handlers.
    if (TweenProgressBar* slider = SliderTweener.get())
        if (slider->Bar) slider->Bar->Set(SliderPosition(), false);
    // Without a dispatcher in the scene the dialog still works, but only by buttons and slider.
    // The callbacks capture this, so Close and OnDestroy both dispose the navigator.
    if (auto* dispatcher = engine::FindObjectOfType<BrimoLib::InputTools::InputDispatcher>())
        _navigator = std::make_unique<::UI::MainMenu::Shop::StickNavigationProcessor>(
            StickAxis, [this] { OnPlusClick(); }, [this] { OnMinusClick(); }, *dispatcher,
            _stickUpdateInterval);
    // Only the first Initialize does this: each switch-off pushes one remembered selection, and
    // Close pops just one.
    if (!_initialized) SetKeyNavigationActiveCommand(false).Execute();
    _initialized = true;
}

void PurchaseAmountConfirmationView::SetIcon(const std::string& iconSpriteName, bool rotateIcon) {
    engine::UISprite* icon = IconSprite.get();
    if (!icon) return;
    // Read before MakePixelPerfect changes it. The new sprite is scaled to this height with its
    // proportions kept: a 200x100 sprite in a slot 60 high becomes 120x60.
    const float height = icon->height;
    icon->SetSprite(iconSpriteName);
    icon->MakePixelPerfect();
    if (icon->height > 0) icon->SetDimensions(icon->width * height / icon->height, height);
    if (rotateIcon) icon->transform().SetRotationZ(IconAngle);
}

void PurchaseAmountConfirmationView::SetItemName(const std::string& nameKey) {
    if (engine::UILocalize* name = ItemName.get()) name->SetKey(nameKey);
}

bool PurchaseAmountConfirmationView::SetValue(int newValue) {
    if (newValue < _minValue)
        newValue = _minValue;
    else if (newValue > _maxValue)
        newValue = _maxValue;
    // Compared after clamping, so a plus click at the maximum returns false and Shift leaves the
    // slider alone.
    if (newValue == _currentValue) return false;
    _currentValue = newValue;
    if (engine::UILabel* count = ItemsCount.get()) count->SetText(std::to_string(_currentValue));
    if (engine::UILabel* price = PriceLabel.get())
        price->SetText(std::to_string(_price * _currentValue));
    return true;
}

// The position is a share of the maximum, not of the span from the minimum: count 1 with maximum 5
// gives 0.2. OnBarChange multiplies by the same maximum, so the two must change together.
float PurchaseAmountConfirmationView::SliderPosition() const {
    return _maxValue > 0 ? static_cast<float>(_currentValue) / static_cast<float>(_maxValue) : 0;
}

// With a maximum of 10, a bar at 0.34 gives 3.4 and so a count of 3.
void PurchaseAmountConfirmationView::OnBarChange(float value) {
    SetValue(RoundHalfToEven(static_cast<float>(_maxValue) * value));
}

void PurchaseAmountConfirmationView::OnPlusClick() {
    Shift(1);
}

void PurchaseAmountConfirmationView::OnMinusClick() {
    Shift(-1);
}

void PurchaseAmountConfirmationView::Shift(int value) {
    if (!SetValue(_currentValue + value)) return;
    if (TweenProgressBar* slider = SliderTweener.get()) slider->SetValueTo(SliderPosition());
}

void PurchaseAmountConfirmationView::OnAccept() {
    // A second accept after closing must not run the purchase callback again.
    if (_closed) return;
    SoundPlayer::PlayMoneySound();
    if (_onConfirm) _onConfirm(_currentValue);
    Close();
}

void PurchaseAmountConfirmationView::Close() {
    if (_closed) return;
    // Set before the base class closes, so a nested call returns at once.
    _closed = true;
    DialogBase::Close();
    // Skipped if Initialize never ran, since it would then pop a selection that belongs to another
    // dialog.
    if (_initialized) SetKeyNavigationActiveCommand(true).Execute();
    if (_navigator) _navigator->Dispose();
}

void PurchaseAmountConfirmationView::OnDestroy() {
    // Destroyed with its scene while open: the stick stops with it.
    if (_navigator) _navigator->Dispose();
}

}  // namespace Skivra::UI
