/*
 * Two level views driven by signals from the game. The timer view listens for ticks from Awake:
 * the first tick activates it and plays its tweens, and each tick rewrites the label, while a
 * routine begun in Start hides it if no tick has come in time. The targets view decides once in
 * Start from GameMaster whether it is needed, then follows the count signal.
 */
#include "game/ui/LevelTimerView.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/foundation/Enum.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/GameMaster.h"

namespace Skivra::UI {

void ReplayTweens(const std::vector<engine::Handle<engine::UITweener>>& tweens) {
    for (const auto& tween : tweens) {
        if (!tween) continue;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void LevelTimerView::Register() {
    engine::Registry::Register<LevelTimerView>(
        "LevelTimerView", [](engine::Fields<LevelTimerView>& f) {
            f.Field("TimerLabel", &LevelTimerView::TimerLabel);
            f.Field("Tweens", &LevelTimerView::Tweens);
        });
    // This one call registers both components.
    engine::Registry::Register<LevelTargetsCounterView>(
        "LevelTargetsCounterView", [](engine::Fields<LevelTargetsCounterView>& f) {
            f.Field("Label", &LevelTargetsCounterView::Label);
            f.Field("Icon", &LevelTargetsCounterView::Icon);
            f.Field("Tweens", &LevelTargetsCounterView::Tweens);
        });
}

// Negative time counts as zero. For 125.7 seconds the minutes are floor(2.095) = 2 and the rest is
// floor(5.7) = 5, which gives "02 : 05".
std::string LevelTimerView::Format(float secondsLeft) {
    const float s = std::max(secondsLeft, 0.0f);
    const int minutes = static_cast<int>(std::floor(s / 60));
    const int seconds = static_cast<int>(std::floor(s - 60.0f * static_cast<float>(minutes)));
    return engine::Format("{0:D2} : {1:D2}", minutes, seconds);
}

void LevelTimerView::Awake() {
    // The tweens are put at their beginning but not played, so they wait there for the first tick.
    for (const auto& tween : Tweens)
        if (tween) tween->ResetToBeginning();
    _tickConnection =
        SignalProvider::OnLevelTimerTickSignal.Connect([this](float s) { OnTick(s); });
}

void LevelTimerView::Start() {
    StartRoutine("DeactivateWithoutTicks", DeactivateWithoutTicks());
}

void LevelTimerView::OnDestroy() {
    _tickConnection.Disconnect();
}

// Ends in one of two ways: a tick came during the wait and the view stays, or none came and the
// view gives up for good. OnTick and Activate both check _gaveUp, so a direct call cannot start it
// either.
engine::Routine LevelTimerView::DeactivateWithoutTicks() {
    co_await engine::WaitForSeconds{WaitForTick};
    if (_isActive) co_return;
    // A late tick cannot bring back a view that gave up.
    _gaveUp = true;
    _tickConnection.Disconnect();
    gameObject().SetActive(false);
}

void LevelTimerView::Activate() {
    // Ticks repeat but the tweens play just once, on the first of them.
    if (_isActive || _gaveUp) return;
    _isActive = true;
    for (const auto& tween : Tweens)
        if (tween) tween->PlayForward();
}

void LevelTimerView::OnTick(float secondsLeft) {
    if (_gaveUp) return;
    Activate();
    if (TimerLabel) TimerLabel->SetText(Format(secondsLeft));
}

void LevelTargetsCounterView::Start() {
    GameMaster* game = GameMaster::Instance();
    // Without a GameMaster, or in another end mode, the view hides before it connects to the count
    // signal.
    if (!game || game->EndgamCondition != EndgameMode::KillSelectedType) {
        gameObject().SetActive(false);
        return;
    }
    if (engine::UISprite* icon = Icon.get())
        icon->SetSprite(BrimoLib::Extensions::Enum<SceneElementType>::ToString(game->TargetsType) +
                        "Icon");
    ReplayTweens(Tweens);
    _countConnection =
        SignalProvider::UpdateLevelTargersCountSignal.Connect([this](int v) { SetCount(v); });
    // The signal brings only changes after this point, so the starting number is read from the
    // game directly.
    SetCount(game->AmountOfTargets);
}

void LevelTargetsCounterView::OnDestroy() {
    _countConnection.Disconnect();
}

void LevelTargetsCounterView::SetCount(int value) {
    if (Label) Label->SetText(std::to_string(value));
}

}  // namespace Skivra::UI
