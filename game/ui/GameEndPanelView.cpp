/*
 * Fills the screen shown when a level ends and handles its two buttons. Initialize pauses the
 * game, sets the title, starts the counters, the experience bar and the level label, then has
 * CreateSlots clone SlotSample for each entry of the kill statistics and hand the clone its
 * numbers and its place in the sequence. Mission and total figures come from the caller, while the
 * closing experience progress and player level are read from SaveData, so the save must already
 * hold the mission's result when Initialize runs.
 */
#include "game/ui/GameEndPanelView.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/audio/SoundPlayer.h"
#include "game/data/SaveData.h"
#include "game/foundation/Enum.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/PauseManager.h"
#include "game/level/ProjectUtils.h"
#include "game/ui/LabelCounterEffect.h"
#include "game/ui/Localizer.h"
#include "game/ui/TweenProgressBar.h"

namespace Skivra::UI {

void EndgameStatsSlot::Register() {
    engine::Registry::Register<EndgameStatsSlot>(
        "EndgameStatsSlot", [](engine::Fields<EndgameStatsSlot>& f) {
            f.Field("Icon", &EndgameStatsSlot::Icon);
            f.Field("AmountLabel", &EndgameStatsSlot::AmountLabel);
            f.Field("ExpLabel", &EndgameStatsSlot::ExpLabel);
            f.Field("MoneyLabel", &EndgameStatsSlot::MoneyLabel);
            f.Field("TweenDelay", &EndgameStatsSlot::TweenDelay);
        });
}

// Writes the figures into whichever widgets are set and starts the line's tweens. idx is the
// line's place counted from 0.
void EndgameStatsSlot::Initialize(SceneElementType mode, int amount, int exp, int money, int idx) {
    if (Icon) {
        // The sprite name is the enum value's own name followed by "Icon", so renaming a
        // SceneElementType value also changes which sprite is asked for.
        Icon->SetSprite(BrimoLib::Extensions::Enum<SceneElementType>::ToString(mode) + "Icon");
        Icon->MakePixelPerfect();
    }
    if (AmountLabel) AmountLabel->SetText(std::to_string(amount));
    if (ExpLabel) ExpLabel->SetText(engine::Format("+ {0} xp", exp));
    if (MoneyLabel) MoneyLabel->SetText(std::to_string(money));
    for (engine::UITweener* tween : gameObject().GetComponentsInChildren<engine::UITweener>(true)) {
        tween->ResetToBeginning();
        tween->delay = TweenDelay * static_cast<float>(idx);
        tween->PlayForward();
    }
}

void GameEndPanelView::Register() {
    engine::Registry::Register<GameEndPanelView>(
        "GameEndPanelView", [](engine::Fields<GameEndPanelView>& f) {
            f.Inherit<BaseAnimatedDialog>();
            f.Field("TitleLabel", &GameEndPanelView::TitleLabel);
            f.Field("MissionExpLabel", &GameEndPanelView::MissionExpLabel);
            f.Field("MissionMoneyLabel", &GameEndPanelView::MissionMoneyLabel);
            f.Field("TotalExpLabel", &GameEndPanelView::TotalExpLabel);
            f.Field("TotalMoneyLabel", &GameEndPanelView::TotalMoneyLabel);
            f.Field("LevelLabel", &GameEndPanelView::LevelLabel);
            f.Field("SlotsContainer", &GameEndPanelView::SlotsContainer);
            f.Field("SlotSample", &GameEndPanelView::SlotSample);
            f.Field("XpBar", &GameEndPanelView::XpBar);
            f.Field("ReplayBtn", &GameEndPanelView::ReplayBtn);
            // The click handlers are registered by name as messages; nothing in this class calls
            // them.
            f.Message("OnReplayClick", &GameEndPanelView::OnReplayClick);
            f.Message("OnAcceptClick", &GameEndPanelView::OnAcceptClick);
        });
}

void GameEndPanelView::Initialize(bool isVictory,
                                  const std::map<SceneElementType, KillStat>& statsCounter,
                                  int missionExp, int missionMoney, int totalExp, int totalMoney,
                                  float initialExpProgress, int initiallevel) {
    _isVictory = isVictory;
    PauseManager::Pause();
    if (auto* title = TitleLabel.get()) {
        title->SetText(Localizer::Get(isVictory ? "MissionComplete" : "MissionFailed"));
        // Only a defeat recolours the title; after a victory the label keeps the colour it came
        // with.
        if (!isVictory) title->color = {1, 0, 0, 1};
    }
    // Paused: every count runs on real time.
    if (MissionExpLabel) MissionExpLabel->SetValueAnimated(0, missionExp, false);
    if (MissionMoneyLabel) MissionMoneyLabel->SetValueAnimated(0, missionMoney, false);
    if (TotalExpLabel) TotalExpLabel->SetValueAnimated(0, totalExp, false);
    if (TotalMoneyLabel) TotalMoneyLabel->SetValueAnimated(0, totalMoney, false);
    const SaveData& progress = SaveData::Instance();
    if (XpBar) {
        // A start of 0.8 with 0.3 now fills the bar from 0 to 0.3; a start of 0.2 with 0.5 now
        // runs it from 0.2 to 0.5.
        const float to = progress.GetExpProgress();
        // Below the start: the player went up a level during this one.
        const float from = to < initialExpProgress ? 0.0f : initialExpProgress;
        XpBar->SetValue(from, to);
    }
    if (LevelLabel) LevelLabel->SetValueAnimated(initiallevel, progress.PlayerLevel, false);
    CreateSlots(statsCounter);
    if (auto* replay = ReplayBtn.get()) replay->SetActive(!isVictory);
    // Sent last, so listeners run when the panel is filled and the game is already paused.
    SignalProvider::OnIngameMenuOpenSignal.Dispatch();
}

// Without a sample no line is made; without a SlotsContainer the clones go beside the sample,
// under its parent. The map is sorted by key, so the lines follow the order of the
// SceneElementType values.
void GameEndPanelView::CreateSlots(const std::map<SceneElementType, KillStat>& statsCounter) {
    EndgameStatsSlot* sample = SlotSample.get();
    if (!sample) return;
    engine::Transform* container =
        SlotsContainer ? &SlotsContainer->transform() : sample->transform().parent();
    int idx = 0;
    for (const auto& [type, stat] : statsCounter) {
        engine::GameObject* line =
            engine::World::Current()->Instantiate(sample->gameObject(), container);
        // Switched on explicitly, because this method leaves the sample inactive and it may be
        // inactive already when it is cloned.
        line->SetActive(true);
        if (auto* slot = line->GetComponent<EndgameStatsSlot>()) {
            slot->Initialize(type, stat.Counter, stat.Exp, stat.Money, idx);
            _slots.emplace_back(slot);
        }
        ++idx;
    }
    // The sample is only a template, so it is hidden even when the map is empty. Reposition
    // follows, so the grid is laid out with every line in place and the sample off.
    sample->gameObject().SetActive(false);
    if (SlotsContainer) SlotsContainer->Reposition();
}

void GameEndPanelView::OnReplayClick() {
    // Loading the active scene by its own name restarts the level being played.
    ProjectUtils::LoadLevel(engine::World::Current()->scenes().GetActiveScene().name());
}

void GameEndPanelView::OnAcceptClick() {
    SoundPlayer::PlayButtonSound();
    ProjectUtils::LoadMainMenu();
}

}  // namespace Skivra::UI
