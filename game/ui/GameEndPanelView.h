#pragma once

#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "game/level/LevelUiHooks.h"
#include "game/ui/BaseAnimatedDialog.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace Skivra::UI {

class LabelCounterEffect;
class TweenProgressBar;

// One line of the level-end screen: a kind of destroyed enemy with its kills, experience and
// money. The lines appear one after another, TweenDelay seconds apart.
class EndgameStatsSlot : public engine::Component {
public:
    engine::Handle<engine::UISprite> Icon;
    engine::Handle<engine::UILabel> AmountLabel;
    engine::Handle<engine::UILabel> ExpLabel;
    engine::Handle<engine::UILabel> MoneyLabel;
    float TweenDelay = 0.4f;

    static void Register();

    void Initialize(SceneElementType mode, int amount, int exp, int money, int idx);
};

// The level-end screen: the outcome, one line per kind of destroyed enemy, the mission's own
// reward and the totals counting up, the experience bar and the player level, accept (back
// to the menu) and, after a defeat, replay. The game stays paused while it is shown, so its
// counters run on real time.
class GameEndPanelView : public BaseAnimatedDialog, public IGameEndPanel {
public:
    engine::Handle<engine::UILabel> TitleLabel;
    engine::Handle<LabelCounterEffect> MissionExpLabel;
    engine::Handle<LabelCounterEffect> MissionMoneyLabel;
    engine::Handle<LabelCounterEffect> TotalExpLabel;
    engine::Handle<LabelCounterEffect> TotalMoneyLabel;
    engine::Handle<LabelCounterEffect> LevelLabel;
    engine::Handle<engine::UIGrid> SlotsContainer;
    engine::Handle<EndgameStatsSlot> SlotSample;
    engine::Handle<TweenProgressBar> XpBar;
    engine::Handle<engine::GameObject> ReplayBtn;

    static void Register();

    void Initialize(bool isVictory, const std::map<SceneElementType, KillStat>& statsCounter,
                    int missionExp, int missionMoney, int totalExp, int totalMoney,
                    float initialExpProgress, int initiallevel) override;
    void CreateSlots(const std::map<SceneElementType, KillStat>& statsCounter);

    void OnReplayClick();
    void OnAcceptClick();

    bool IsVictory() const { return _isVictory; }
    const std::vector<engine::Handle<EndgameStatsSlot>>& Slots() const { return _slots; }

private:
    bool _isVictory = false;
    std::vector<engine::Handle<EndgameStatsSlot>> _slots;
};

}  // namespace Skivra::UI
