#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector.h"
#include "game/foundation/GameEnums.h"

namespace engine {
class Transform;
class TweenPosition;
class UILabel;
class UIProgressBar;
}  // namespace engine

class LabelAnimator;

namespace Skivra::UI {

class LabelCounterEffect;

// The counters of the progress: repairs, fuel, bombs of each kind and, where the panel has
// them, money, the experience bar and the player level. The counters follow the progress's
// signals; experience and level are read once.
class StatsView : public engine::Component {
public:
    engine::Handle<engine::UIProgressBar> XPBar;
    engine::Handle<engine::UILabel> XPLevel;
    engine::Handle<LabelCounterEffect> RepairsLabel;
    engine::Handle<LabelCounterEffect> FuelLabel;
    engine::Handle<LabelCounterEffect> MoneyLabel;
    // Element i counts bomb kind i + 1 (Bomb1 first); the base bomb has no counter.
    std::vector<engine::Handle<LabelCounterEffect>> BombsLabels;

    static void Register();

    void UpdateExp(float value);
    void UpdateLevel(int level);
    virtual void UpdateFuel(int value);
    virtual void UpdateRepairs(int value);
    void UpdateMoney(int value);
    void UpdateBombs(BombType bombType, int amount);
    LabelCounterEffect* BombLabelByType(BombType bombType) const;
    // Fuel, repairs and bomb counters set to the progress at once.
    void ShowResources();

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Connection> _connections;
};

// The in-level counters, with a floating "+N" over fuel and repairs when they grow, and the
// marker that slides to the selected bomb.
class ResourcesView : public StatsView {
public:
    engine::Handle<engine::GameObject> BaseBombView;
    engine::Handle<engine::TweenPosition> MarkerTween;
    engine::Vector2 MarkerOffset;
    engine::Handle<LabelAnimator> RepairAnimator;
    engine::Handle<LabelAnimator> FuelAnimator;
    // The bomb icons with their counters and the marker (optional).
    engine::Handle<engine::GameObject> BombsRow;

    static void Register();

    // The touch layout's bomb buttons carry the counts and the selection themselves: the row
    // goes while they are on screen.
    void SetBombsRowVisible(bool visible);
    engine::Vector3 GetBombPos(BombType bombType) const;
    void OnBombSwitched(BombType bombType);
    void UpdateFuel(int value) override;
    void UpdateRepairs(int value) override;
    // The level-end screen pauses the game, which would hold a count short of its value:
    // when the level ends, the counters show the progress at once.
    void OnLevelEnded();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _switchConnection;
    engine::Connection _levelEnded;
};

}  // namespace Skivra::UI
