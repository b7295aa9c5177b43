/*
 * Decides when a level is won or lost and reports it through OnLevelFinished. The timed base turns
 * a countdown into ticks and a defeat; the kill rules also listen for killed elements and report a
 * victory when their targets or count run out. The timer and kill callbacks hold a raw pointer to
 * the rule, so Dispose has to stop them before the rule is destroyed.
 */
#include "game/level/EndgameLogicBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/UITools.h"
#include "game/foundation/CollisionProxy.h"
#include "game/foundation/Constants.h"
#include "game/foundation/SignalProvider.h"
#include "game/foundation/TimerManager.h"
#include "game/level/LevelUiHooks.h"

namespace Skivra {
namespace {

// Gone, dead or out of play: no longer a target.
bool OutOfPlay(const engine::Handle<SceneElement>& element) {
    // The handle is tested first because the other two checks read through it.
    return !element || !element->IsAlive() || !element->gameObject().activeInHierarchy();
}

}  // namespace

TimerEndgameLogic::TimerEndgameLogic(float d) {
    // Without a limit _timer stays null, which is why TimeLeft and Dispose test it.
    if (d <= 0) return;
    // The lambda makes a virtual call, so a derived rule such as SurviveEndgameLogic decides what
    // running out means.
    _timer = TimerManager::CreateAndStart([this] { OnTimerFinished(); }, d, true, false, true);
    _timer->OnTickTimer = [this](DummyTimer& timer) { OnTick(timer); };
}

void TimerEndgameLogic::OnTick(DummyTimer& timer) {
    SignalProvider::OnLevelTimerTickSignal.Dispatch(std::abs(timer.TimeLeft));
}

std::optional<float> TimerEndgameLogic::TimeLeft() const {
    if (!_timer) return std::nullopt;
    return std::abs(_timer->TimeLeft);
}

void TimerEndgameLogic::OnTimerFinished() {
    OnLevelFinished.Dispatch(false);
}

void TimerEndgameLogic::Dispose() {
    if (_timer) _timer->Dispose();
}

KillEndgameLogic::KillEndgameLogic(float d) : TimerEndgameLogic(d) {
    _kills = SignalProvider::OnElementKilledSignal.Connect(
        [this](SceneElementType type, int exp, int money) { OnElementKilled(type, exp, money); });
}

void KillEndgameLogic::Dispose() {
    TimerEndgameLogic::Dispose();
    _kills.Disconnect();
}

void TotalKillEndgameLogic::Filter() {
    std::erase_if(ActiveUnits, OutOfPlay);
}

void TotalKillEndgameLogic::Collect() {
    ActiveUnits.clear();
    for (SceneElement* element : engine::FindObjectsOfType<SceneElement>()) {
        if (!element->CompareTag(Constants::UnitTagName) || !element->IsAlive()) continue;
        if (std::find(ExcludeTypes.begin(), ExcludeTypes.end(), element->Type) !=
            ExcludeTypes.end())
            continue;
        ActiveUnits.emplace_back(element);
    }
}

void TotalKillEndgameLogic::OnElementKilled(SceneElementType elementType, int, int) {
    if (std::find(ExcludeTypes.begin(), ExcludeTypes.end(), elementType) != ExcludeTypes.end())
        return;
    // ActiveUnits starts empty, so the first counted kill searches the scene; later ones search
    // again only when the cached list has run empty.
    Filter();
    if (HasTargets()) return;
    // The cached list ran empty: look again, for units that came in meanwhile.
    Collect();
    // Collect does not test whether a unit is active, so this drops live units that are out of
    // play.
    Filter();
    if (HasTargets()) return;
    OnLevelFinished.Dispatch(true);
}

TargetedKillEndgameLogic::TargetedKillEndgameLogic(float d,
                                                   const std::vector<EndgameTarget>& targets)
    : KillEndgameLogic(d) {
    // Targets are stored before the markers are looked up, so the goal still works when the marker
    // template or the panel is missing.
    for (const EndgameTarget& target : targets) Targets.push_back(target.Element);
    if (targets.empty()) return;
    const engine::Template* marker = engine::Resources::Load("Prefabs/UI/TargetMarker");
    engine::GameObject* panel = engine::FindWithTag(Constants::IngameUIPanelTag);
    if (!marker || !panel) {
        engine::Log::Error(
            "No target markers: Prefabs/UI/TargetMarker or the IngameUIPanel is missing");
        return;
    }
    for (const EndgameTarget& target : targets) {
        engine::GameObject* instance = engine::UITools::AddChild(*panel, *marker);
        if (ITargetMarker* m = instance ? instance->GetComponent<ITargetMarker>() : nullptr)
            m->Attach(target.Element.get(), target.Offset);
    }
}

void TargetedKillEndgameLogic::Filter() {
    std::erase_if(Targets, OutOfPlay);
}

// The kind killed does not matter: each kill rechecks the whole list, so a target that left play
// by other means is noticed at the next kill.
void TargetedKillEndgameLogic::OnElementKilled(SceneElementType, int, int) {
    Filter();
    if (!HasTargets()) OnLevelFinished.Dispatch(true);
}

void FlexKillEndgameLogic::OnElementKilled(SceneElementType elementType, int, int) {
    if (elementType != _targetsType) return;
    --_amount;
    SignalProvider::UpdateLevelTargersCountSignal.Dispatch(_amount);
    // An amount of 3 sends out 2, 1 and 0 and wins at 0; a further kill sends -1 and reports
    // nothing, since the test is for equality.
    if (_amount == 0) OnLevelFinished.Dispatch(true);
}

FlyEndgameLogic::FlyEndgameLogic(float d) : TimerEndgameLogic(d) {
    engine::GameObject* finish = engine::FindWithTag(Constants::FlyEndTag);
    CollisionProxy* proxy = finish ? finish->GetComponent<CollisionProxy>() : nullptr;
    // Without a finish trigger this rule can end only by its time limit.
    if (!proxy) {
        engine::Log::Error("No FlightEnd trigger found");
        return;
    }
    // One shot; held as a connection so that it goes with the rule.
    _finishLine = proxy->TriggerEnteredSignal.ConnectOnce(
        [this](engine::Collider2D&) { OnLevelFinished.Dispatch(true); });
}

// Replaces the base's defeat. The plane's death is not handled here; the game master listens for
// it.
void SurviveEndgameLogic::OnTimerFinished() {
    OnLevelFinished.Dispatch(true);
}

}  // namespace Skivra
