#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/level/LevelUiHooks.h"

namespace engine {
class UILabel;
}

namespace Skivra::UI {

// The level-end screen in its plain form: the outcome, what the level paid, accept (back to
// the menu) and, after a defeat, replay. It pauses the game while it is shown.
class GameEndPanelView : public engine::Component, public IGameEndPanel {
public:
    engine::Handle<engine::UILabel> TitleLabel;
    engine::Handle<engine::UILabel> TotalsLabel;
    engine::Handle<engine::GameObject> ReplayBtn;

    static void Register();

    void Initialize(bool isVictory, const std::map<SceneElementType, KillStat>& statsCounter,
                    int missionExp, int missionMoney, int totalExp, int totalMoney,
                    float initialExpProgress, int initiallevel) override;

    void OnReplayClick();
    void OnAcceptClick();

    bool IsVictory() const { return _isVictory; }

private:
    bool _isVictory = false;
};

}  // namespace Skivra::UI
