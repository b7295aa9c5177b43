#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "game/input/IEscClosable.h"
#include "game/ui/DialogBase.h"

namespace engine {
class UILabel;
class UILocalize;
class UISprite;
}  // namespace engine

namespace UI::MainMenu::Shop {
class StickNavigationProcessor;
}

namespace Skivra::UI {

class TweenProgressBar;

// Chooses how many units of a shop item (named over them) to buy, between a minimum and a maximum:
// a slider, plus and minus buttons and the right stick. It shows the count and the total price;
// accept buys, the back key only closes. While it is open the screen's key navigation is off.
class PurchaseAmountConfirmationView : public DialogBase, public IEscClosable {
public:
    // How often the held stick steps the count.
    static constexpr float _stickUpdateInterval = 0.12f;
    static constexpr const char* StickAxis = "RightStickHorizontal";
    static constexpr float IconAngle = -45;

    engine::Handle<TweenProgressBar> SliderTweener;
    engine::Handle<engine::UILabel> ItemsCount;
    engine::Handle<engine::UILabel> PriceLabel;
    engine::Handle<engine::UISprite> IconSprite;
    // The item's name, localised.
    engine::Handle<engine::UILocalize> ItemName;

    PurchaseAmountConfirmationView();
    ~PurchaseAmountConfirmationView() override;

    static void Register();

    // isPremium is kept for the callers' sake: every price here is in the game's money.
    void Initialize(int min, int max, int price, const std::string& iconSpriteName,
                    std::function<void(int)> onConfirm, bool rotateIcon, bool isPremium);
    void SetIcon(const std::string& iconSpriteName, bool rotateIcon);
    // The localisation key of the item's name.
    void SetItemName(const std::string& nameKey);
    // Brought into [min, max]; whether the count changed.
    bool SetValue(int newValue);
    void OnBarChange(float value);
    void OnPlusClick();
    void OnMinusClick();
    void Shift(int value);
    void OnAccept();
    // Once; the back key too.
    void Close() override;

    int CurrentValue() const { return _currentValue; }
    int MinValue() const { return _minValue; }
    int MaxValue() const { return _maxValue; }
    const ::UI::MainMenu::Shop::StickNavigationProcessor* Navigator() const {
        return _navigator.get();
    }

    // max x f to the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4).
    static int RoundHalfToEven(float value);

    void OnDestroy() override;

private:
    float SliderPosition() const;

    int _minValue = 0;
    int _maxValue = 0;
    int _price = 0;
    int _currentValue = 0;
    std::function<void(int)> _onConfirm;
    std::unique_ptr<::UI::MainMenu::Shop::StickNavigationProcessor> _navigator;
    bool _initialized = false;
    bool _closed = false;
};

}  // namespace Skivra::UI
