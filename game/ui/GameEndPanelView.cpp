#include "game/ui/GameEndPanelView.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/PauseManager.h"
#include "game/level/ProjectUtils.h"

namespace Skivra::UI {

void GameEndPanelView::Register() {
    engine::Registry::Register<GameEndPanelView>(
        "GameEndPanelView", [](engine::Fields<GameEndPanelView>& f) {
            f.Field("TitleLabel", &GameEndPanelView::TitleLabel);
            f.Field("TotalsLabel", &GameEndPanelView::TotalsLabel);
            f.Field("ReplayBtn", &GameEndPanelView::ReplayBtn);
            f.Message("OnReplayClick", &GameEndPanelView::OnReplayClick);
            f.Message("OnAcceptClick", &GameEndPanelView::OnAcceptClick);
        });
}

void GameEndPanelView::Initialize(bool isVictory, const std::map<SceneElementType, KillStat>&,
                                  int missionExp, int missionMoney, int totalExp, int totalMoney,
                                  float, int) {
    _isVictory = isVictory;
    PauseManager::Pause();
    engine::Localization& texts = engine::Localization::Main();
    if (auto* title = TitleLabel.get()) {
        title->SetText(texts.Get(isVictory ? "MissionComplete" : "MissionFailed"));
        if (!isVictory) title->color = {1, 0, 0, 1};
    }
    if (auto* totals = TotalsLabel.get())
        totals->SetText(texts.Get("MissionReward") + ": " + std::to_string(missionExp) + " xp, " +
                        std::to_string(missionMoney) + "\n+ " + std::to_string(totalExp) +
                        " xp, + " + std::to_string(totalMoney));
    if (auto* replay = ReplayBtn.get()) replay->SetActive(!isVictory);
    SignalProvider::OnIngameMenuOpenSignal.Dispatch();
}

void GameEndPanelView::OnReplayClick() {
    ProjectUtils::LoadLevel(engine::World::Current()->scenes().GetActiveScene().name());
}

void GameEndPanelView::OnAcceptClick() {
    ProjectUtils::LoadMainMenu();
}

}  // namespace Skivra::UI
