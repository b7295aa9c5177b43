/*
 * Chooses the menu's toast at its start and hides the object when there is nothing to announce.
 * The level-up money follows from a delayed routine, while the end of the campaign is marked as
 * shown and saved at once.
 */
#include "game/ui/ToastView.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/math/Format.h"
#include "engine/ui/UILabel.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/level/ProjectUtils.h"
#include "game/ui/Localizer.h"

namespace Skivra::UI {

void ToastView::Register() {
    engine::Registry::Register<ToastView>("ToastView", [](engine::Fields<ToastView>& f) {
        f.Field("Label", &ToastView::Label);
        f.Field("MoneyDelay", &ToastView::MoneyDelay);
        f.Field("MoneyIcon", &ToastView::MoneyIcon);
    });
}

void ToastView::Start() {
    SaveData& progress = SaveData::Instance();
    bool shown = false;
    if (progress.NewLevelReached) {
        const int reward = GameSettings::GetNewLevelMoneyReward(progress.PlayerLevel);
        if (Label) Label->SetText(engine::Format("{0}! +{1}", Localizer::Get("NewLevel"), reward));
        StartRoutine("AddMoneyRoutined", AddMoneyRoutined(reward));
        shown = true;
    }
    // When both cases apply, this text replaces the level-up text and the money icon goes, but the
    // routine started above still pays the reward.
    if (!progress.GameEndToastShown && ProjectUtils::IsGameCompleted()) {
        if (MoneyIcon) MoneyIcon->SetActive(false);
        progress.GameEndToastShown = true;
        SaveData::Save(true);
        if (Label) Label->SetText(Localizer::Get("GameCompleted1"));
        shown = true;
    }
    if (!shown) gameObject().SetActive(false);
}

engine::Routine ToastView::AddMoneyRoutined(int value) {
    co_await engine::WaitForSeconds{MoneyDelay};
    // The flag goes with the payment, so a menu left before this pays at its next start.
    SaveData& progress = SaveData::Instance();
    // Checked again after the delay, so a reward whose flag has been cleared meanwhile is not paid
    // twice.
    if (!progress.NewLevelReached) co_return;
    progress.NewLevelReached = false;
    progress.AddMoney(value);
}

}  // namespace Skivra::UI
