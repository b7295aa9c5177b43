/*
 * Drives the in-level panel from the signals of one plane. Start shows the task toast and creates
 * the two bar timers; Initialize binds the plane and sets the bars without a slide. After that
 * each health or fuel signal records where the bar stands and where it must go, restarts that
 * bar's timer and checks whether a hint is due, while the timer's ticks move the bar between the
 * two values. When the level ends, the hints are hidden and the bars jump to the plane's final
 * state. Which hints were shown is kept in SaveData, not in the panel.
 */
#include "game/ui/IngamePanelView.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/UIProgressBar.h"
#include "game/audio/MusicPlayer.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/foundation/DummyTimer.h"
#include "game/foundation/SignalProvider.h"
#include "game/foundation/TimerManager.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/ui/CanvasControls.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/Localizer.h"
#include "game/ui/ToastNotification.h"

namespace Skivra::UI {

namespace {

// The bar's share of a maximum; an element with no maximum reads 0.
float Fraction(float value, float max) {
    return max > 0 ? value / max : 0.0f;
}

// p is held to 0..1, so a timer reporting past its end leaves the bar on the target. From 1 to
// 0.8, a p of 0.25 gives 0.95.
float Lerp(float from, float to, float p) {
    return from + (to - from) * std::clamp(p, 0.0f, 1.0f);
}

}  // namespace

void IngamePanelView::Register() {
    engine::Registry::Register<IngamePanelView>(
        "IngamePanelView", [](engine::Fields<IngamePanelView>& f) {
            f.Field("MarkerPrefab", &IngamePanelView::MarkerPrefab);
            f.Field("HealthBar", &IngamePanelView::HealthBar);
            f.Field("FuelBar", &IngamePanelView::FuelBar);
            f.Field("HealthTooltip", &IngamePanelView::HealthTooltip);
            f.Field("FuelTooltip", &IngamePanelView::FuelTooltip);
            f.Field("EndTooltip", &IngamePanelView::EndTooltip);
        });
}

std::string IngamePanelView::TaskKey(EndgameMode goal, bool timed) {
    std::string key;
    switch (goal) {
        case EndgameMode::KillAllUnits:
            key = "TaskKillAll";
            break;
        case EndgameMode::KillTargets:
            key = "TaskKillTargets";
            break;
        case EndgameMode::KillSelectedType:
            key = "KillSelectedType";
            break;
        case EndgameMode::DestroyBuildings:
            key = "DestroyBuildingsType";
            break;
        case EndgameMode::Survive:
            key = "SurviveType";
            break;
        // Goals without a case of their own read as flying to the end.
        default:
            key = "TaskFlyToTheEnd";
            break;
    }
    // A timed level uses a separate text whose key has "Timer" at the end: KillAllUnits gives
    // "TaskKillAll", or "TaskKillAllTimer" with a time limit.
    return timed ? key + "Timer" : key;
}

std::string IngamePanelView::TaskText(EndgameMode goal, bool timed, int amountOfTargets) {
    std::string text = Localizer::Get(TaskKey(goal, timed));
    // Only this goal has a count to fill in; the other texts are returned as the table gives them.
    if (goal != EndgameMode::KillSelectedType) return text;
    static constexpr std::string_view placeholder = "%targets_count%";
    const std::string count = std::to_string(amountOfTargets);
    // Each search resumes behind the number just written, so inserted text is not scanned again.
    // With 12 targets "Destroy %targets_count% targets" becomes "Destroy 12 targets", and the next
    // search starts at index 10.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + count.size()))
        text.replace(at, placeholder.size(), count);
    return text;
}

void IngamePanelView::Start() {
    InitTask();
    // The level's own music: a game track, whatever the menu played.
    if (MusicPlayer* music = MusicPlayer::Instance()) music->PlayRandomTrack();
    if (!MarkerPrefab.empty()) {
        if (const engine::Template* marker = engine::Resources::Load(MarkerPrefab))
            engine::World::Current()->Instantiate(*marker, &transform());
    }
    const engine::Handle<engine::Object> owner(this);
    // The same function is the timer's callback and its OnTick, so both paths place the bar from
    // the timer's current progress.
    _hpBarTimer =
        TimerManager::Create([this] { OnHelthBatTick(); }, BarDuration, false, false, true, owner);
    _hpBarTimer->OnTick = [this] { OnHelthBatTick(); };
    _fuelBarTimer =
        TimerManager::Create([this] { OnFuelBarTick(); }, BarDuration, false, false, true, owner);
    _fuelBarTimer->OnTick = [this] { OnFuelBarTick(); };
    // The handler captures this, so the connection is kept for OnDestroy to cut.
    _levelEnded = SignalProvider::OnLevelEndedSignal.Connect([this] { OnLevelEnded(); });
}

// The timer callbacks and the level-end handler hold a raw pointer to this panel, so they are
// released here before it goes away. The timers are null if Start did not run.
void IngamePanelView::OnDestroy() {
    _levelEnded.Disconnect();
    if (_hpBarTimer) _hpBarTimer->Dispose();
    if (_fuelBarTimer) _fuelBarTimer->Dispose();
}

// Takes the goal from the object tagged "GameMaster". Without one, or without its GameMaster
// component, no toast is shown. A LevelDuration above 0 selects the timed wording.
void IngamePanelView::InitTask() {
    engine::GameObject* master = engine::FindWithTag("GameMaster");
    GameMaster* game = master ? master->GetComponent<GameMaster>() : nullptr;
    if (!game) return;
    const std::string text =
        TaskText(game->EndgamCondition, game->LevelDuration > 0, game->AmountOfTargets);
    engine::GameObject* toast = DialogsManager::Show(GUIElements::ToastPanel);
    if (auto* notification = toast ? toast->GetComponent<ToastNotification>() : nullptr)
        notification->Initialize(text);
}

// Needs nothing that Start creates, so the two can run in either order.
void IngamePanelView::Initialize(Airplane& plane) {
    _plane = engine::Handle<Airplane>(&plane);
    _healthConnection =
        plane.OnHealthChangedSignal.Connect([this](float value) { UpdateHealthBar(value); });
    _fuelConnection =
        plane.OnFuelChangedSignal.Connect([this](float value) { UpdateFuelBar(value); });
    const SaveData& progress = SaveData::Instance();
    // Counted once for the whole level: with three levels passed the hints are armed, with two
    // they stay off until a later Initialize.
    _hintsArmed = static_cast<int>(progress.PassedLevels.size()) >= HintsAfterPassedLevels;
    // Start and target are made equal, so a tick before the first change would leave the bar where
    // it is.
    _initialHp = _targetHp = plane.HealthProgress();
    _initialFuel = _targetFuel = Fraction(plane.Fuel(), plane.MaxFuel);
    if (HealthBar) HealthBar->Set(_targetHp, false);
    if (FuelBar) FuelBar->Set(_targetFuel, false);
}

void IngamePanelView::ShowTooltip(const std::vector<engine::Handle<engine::GameObject>>& objects) {
    for (const auto& object : objects)
        if (object) object->SetActive(true);
}

void IngamePanelView::UpdateHealthBar(float value) {
    Airplane* plane = _plane.get();
    if (!plane) return;
    // The slide starts from what the bar shows, not from the old target, so a second hit in
    // mid-slide causes no jump. If a slide from 1 to 0.8 is halfway, the bar shows 0.9, and a hit
    // down to 0.6 then slides from 0.9 to 0.6. Without a bar the old target stands in.
    _initialHp = HealthBar ? HealthBar->value() : _targetHp;
    _targetHp = Fraction(value, plane->MaxHealth);
    // Restarted after both ends are stored, so the ticks that follow use the new pair.
    if (_hpBarTimer) _hpBarTimer->Restart();
    CheckHealthHint(value);
}

// Works as UpdateHealthBar does, with its own timer, so fuel and armour can slide at the same
// time.
void IngamePanelView::UpdateFuelBar(float value) {
    Airplane* plane = _plane.get();
    if (!plane) return;
    _initialFuel = FuelBar ? FuelBar->value() : _targetFuel;
    _targetFuel = Fraction(value, plane->MaxFuel);
    if (_fuelBarTimer) _fuelBarTimer->Restart();
    CheckFuelHint(value);
}

void IngamePanelView::OnHelthBatTick() {
    if (HealthBar && _hpBarTimer)
        HealthBar->Set(Lerp(_initialHp, _targetHp, _hpBarTimer->Progress()), false);
}

void IngamePanelView::OnFuelBarTick() {
    if (FuelBar && _fuelBarTimer)
        FuelBar->Set(Lerp(_initialFuel, _targetFuel, _fuelBarTimer->Progress()), false);
}

void IngamePanelView::OnLevelEnded() {
    // A hint still showing would stay behind the level-end screen.
    for (const auto* hints : {&HealthTooltip, &FuelTooltip, &EndTooltip})
        for (const auto& hint : *hints)
            if (hint) hint->SetActive(false);
    const Airplane* plane = _plane.get();
    if (!plane) return;
    // Equal ends also settle a slide still under way: whatever the timer's progress, a later tick
    // computes this same value.
    _initialHp = _targetHp = plane->HealthProgress();
    _initialFuel = _targetFuel = Fraction(plane->Fuel(), plane->MaxFuel);
    if (HealthBar) HealthBar->Set(_targetHp, false);
    if (FuelBar) FuelBar->Set(_targetFuel, false);
}

// The limit itself counts as low, since the comparison includes equality.
bool IngamePanelView::HintDue(bool shown, float fraction) const {
    return _hintsArmed && !shown && fraction <= GameSettings::TooltipPercentActivation;
}

// value is the raw amount from the signal, so it is turned into a share of MaxHealth before the
// comparison.
void IngamePanelView::CheckHealthHint(float value) {
    SaveData& progress = SaveData::Instance();
    const Airplane* plane = _plane.get();
    if (!plane || !HintDue(progress.IsHealthTooltipShown, Fraction(value, plane->MaxHealth)))
        return;
    // The fuel flag being set means this is the second of the two hints, so EndTooltip joins it.
    // CheckFuelHint mirrors the test, so whichever hint comes second brings EndTooltip.
    if (progress.IsFuelTooltipShown) ShowTooltip(EndTooltip);
    ShowTooltip(HealthTooltip);
    if (CanvasControls* controls = CanvasControls::Instance())
        controls->SetTutorRepairHighlight(true);
    // Set even if no tooltip object or CanvasControls exists. From then on HintDue refuses this
    // hint, although health signals keep arriving while the value is low.
    progress.IsHealthTooltipShown = true;
}

void IngamePanelView::CheckFuelHint(float value) {
    SaveData& progress = SaveData::Instance();
    const Airplane* plane = _plane.get();
    if (!plane || !HintDue(progress.IsFuelTooltipShown, Fraction(value, plane->MaxFuel))) return;
    if (progress.IsHealthTooltipShown) ShowTooltip(EndTooltip);
    ShowTooltip(FuelTooltip);
    if (CanvasControls* controls = CanvasControls::Instance())
        controls->SetTutorRefuelHighlight(true);
    // Also read by CheckHealthHint, where it decides whether EndTooltip is shown.
    progress.IsFuelTooltipShown = true;
}

}  // namespace Skivra::UI
