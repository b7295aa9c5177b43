/*
 * Shows one upgradable property of a plane and sells its next step. Initialize binds the view to a
 * property and must come before the bar can animate, since it creates the timer. Refresh reads the
 * level from the save data, turns it into a value and a bar target, and restarts the timer, whose
 * ticks move the bar. A click spends the money, raises the level, saves, tells the listeners and
 * refreshes the view.
 */
#include "game/ui/PlanePropertyView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/math/Format.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "game/audio/SoundPlayer.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/foundation/DummyTimer.h"
#include "game/foundation/Enum.h"
#include "game/foundation/TimerManager.h"
#include "game/plane/Airplane.h"
#include "game/ui/MenuTutorialHooks.h"
#include "game/ui/ShopSlotView.h"

namespace Skivra::UI {

PlanePropertyView::PlanePropertyView() = default;
PlanePropertyView::~PlanePropertyView() = default;

void PlanePropertyView::Register() {
    engine::Registry::Register<PlanePropertyView>(
        "PlanePropertyView", [](engine::Fields<PlanePropertyView>& f) {
            f.Field("Button", &PlanePropertyView::Button);
            f.Field("Bar", &PlanePropertyView::Bar);
            f.Field("Level", &PlanePropertyView::Level);
            f.Field("Description", &PlanePropertyView::Description);
            f.Field("Price", &PlanePropertyView::Price);
            f.Field("PlaneProp", &PlanePropertyView::PlaneProp);
            f.Field("LerpDuration", &PlanePropertyView::LerpDuration);
            f.Field("IsAvailable", &PlanePropertyView::IsAvailable);
            f.Message("OnBtnClik", &PlanePropertyView::OnBtnClik);
        });
}

void PlanePropertyView::Initialize(PlaneProperty prop, int siblingIdx,
                                   std::function<void()> onUpgrdae) {
    // Cleared first, so initializing the view again replaces the listener instead of adding a
    // second one that would run on the same purchase.
    OnUpgradeSignal.Clear();
    if (onUpgrdae) OnUpgradeSignal.Add(std::move(onUpgrdae));
    PlaneProp = prop;
    const std::string name = BrimoLib::Extensions::Enum<PlaneProperty>::ToString(prop);
    if (engine::UILabel* description = Description.get()) {
        if (auto* localize = description->gameObject().GetComponent<engine::UILocalize>())
            localize->SetKey(name + "Label");
    }
    if (engine::UILabel* price = Price.get())
        price->SetText(std::to_string(GameSettings::PlaneProperyUpgradeMinPrice));
    // One timer serves the view for its whole life; Refresh restarts it instead of creating
    // another.
    if (!_timer) {
        _timer = TimerManager::Create([this] { OnTimerTick(); }, LerpDuration, false, false, true,
                                      engine::Handle<engine::Object>(this));
        _timer->OnTick = [this] { OnTimerTick(); };
    }
    transform().SetSiblingIndex(siblingIdx);
    gameObject().SetName(name + "View");
}

void PlanePropertyView::OnDestroy() {
    // The timer's callbacks hold a bare pointer to this view, so it is disposed of together with
    // the view.
    if (_timer) _timer->Dispose();
}

void PlanePropertyView::OnTimerTick() {
    engine::UIProgressBar* bar = Bar.get();
    if (!bar || !_timer) return;
    const float t = std::clamp(_timer->Progress(), 0.0f, 1.0f);
    // A straight line between the two ends: from 0.2 to 0.6 at half the time gives 0.2 + 0.4 * 0.5
    // = 0.4. The clamp above keeps the bar from running past its target.
    bar->Set(_animationTargetFrom + (_animationTargetTo - _animationTargetFrom) * t, false);
}

// Looked up by plane type on each call rather than kept as a pointer. The callers handle a null
// result.
PlaneData* PlanePropertyView::Data() const {
    return SaveData::Instance().GetPlaneData(_data);
}

// Both numbers come from the plane's own value table, at the given level and at the last one. For
// a bomb cooldown of 2 s now and 0.5 s at the last level, the value shown is 1 / 2 = 0.5 and the
// maximum 1 / 0.5 = 2, so the bar stands at 0.25. The inversion comes before the division,
// otherwise the bar would shrink as the cooldown improves.
PlanePropertyView::Shown PlanePropertyView::ShownValue(const Airplane& plane, PlaneProperty prop,
                                                       int upgradeLevel) {
    float value = plane.PropertyToValue(prop, upgradeLevel);
    float max = plane.PropertyToValue(prop, GameSettings::MaxUpgradeLevel);
    if (prop == PlaneProperty::BombAttackSpeed) {
        // A cooldown: the shorter, the better, so the player reads drops per second.
        value = value > 0 ? 1 / value : 0;
        max = max > 0 ? 1 / max : 0;
    }
    // A property the plane does not have has no maximum: its bar stays empty.
    return {value, max > 0 ? value / max : 0};
}

void PlanePropertyView::Refresh(PlaneType data, const Airplane* plane, bool isAvaialable) {
    _data = data;
    _plane = plane;
    IsAvailable = isAvaialable;
    Refresh();
}

void PlanePropertyView::Refresh() {
    const PlaneData* data = Data();
    const int level = data ? data->GetUpgradeValue(PlaneProp) : 0;
    // Without a plane template both the value and the bar are 0; without save data the level
    // counts as 0.
    const Shown shown = _plane ? ShownValue(*_plane, PlaneProp, level) : Shown{};

    if (engine::UIProgressBar* bar = Bar.get()) {
        const float current = bar->value();
        // The animation starts from what the bar shows now, so a refresh in the middle of a move
        // goes on without a jump. A NaN start would make every interpolated value NaN too, hence
        // the 0.
        _animationTargetFrom = std::isnan(current) ? 0 : current;
        _animationTargetTo = shown.bar;
        if (_timer) _timer->Restart();
        if (engine::UIWidget* fg = bar->foregroundWidget.get())
            fg->color = IsAvailable ? GameSettings::OrangeColor : GameSettings::NotAvailableColor;
    } else {
        // The target is kept even without a bar, because BarTarget reports it.
        _animationTargetTo = shown.bar;
    }
    if (engine::UILabel* label = Level.get()) label->SetText(engine::FormatOneDecimal(shown.value));
    const bool canUpgrade = IsAvailable && data && !data->IsMaxLevel(PlaneProp);
    if (engine::UILabel* price = Price.get()) {
        price->SetText(std::to_string(data ? data->GetUpgradePrice() : 0));
        // A property at its last step has nothing more to sell: no price on its button.
        price->gameObject().SetActive(canUpgrade);
    }
    if (engine::UIButton* button = Button.get()) button->SetIsEnabled(canUpgrade);
    if (engine::UILabel* description = Description.get())
        description->color =
            IsAvailable ? GameSettings::OrangeColor : GameSettings::NotAvailableColor;
}

void PlanePropertyView::OnBtnClik() {
    PlaneData* data = Data();
    // The same conditions that enable the button in Refresh are tested again, so a call that does
    // not come through an enabled button buys nothing.
    if (!data || !IsAvailable || data->IsMaxLevel(PlaneProp)) return;
    const int price = data->GetUpgradePrice();
    if (price <= 0) {
        engine::Log::Error("The upgrade of " +
                           BrimoLib::Extensions::Enum<PlaneType>::ToString(_data) +
                           " has no price and is not sold");
        return;
    }
    SaveData& save = SaveData::Instance();
    // The level is raised only after SpendMoney has succeeded; if either call fails the player
    // gets the dialog and the plane stays as it was.
    if (!save.HasMoney(price) || !save.SpendMoney(price)) {
        CommonSlotView::ShowAbortDialog("FinancesNotEnoughtLabel");
        return;
    }
    SoundPlayer::PlayMoneySound();
    // The new level is in the data and saved before the signal goes out, so listeners such as the
    // hangar's full-upgrade check already count this step.
    data->AddUpgradeValue(PlaneProp);
    SaveData::Save(true);
    OnUpgradeSignal.Dispatch();
    Refresh();

    if (MenuTutorialHooks::PlaneUpgraded) MenuTutorialHooks::PlaneUpgraded();
    engine::Prefs::SetInt("TutorPlaneUpgraded", 1);
    engine::Prefs::SetInt("TutorUpgradeStarted", 0);
    engine::Prefs::Save();
}

}  // namespace Skivra::UI
