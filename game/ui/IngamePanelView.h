#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/foundation/GameEnums.h"
#include "game/level/LevelUiHooks.h"

class DummyTimer;

namespace engine {
class UIProgressBar;
}

namespace Skivra::UI {

// The in-level panel: the task toast at the start, the plane's armour and fuel bars (each
// slides to a new value over half a second), the plane arrow, and the one-time hints about
// repairing and refuelling once the player has passed three levels.
class IngamePanelView : public engine::Component, public IPlaneView {
public:
    static constexpr float BarDuration = 0.5f;
    static constexpr int HintsAfterPassedLevels = 3;

    std::string MarkerPrefab;
    engine::Handle<engine::UIProgressBar> HealthBar;
    engine::Handle<engine::UIProgressBar> FuelBar;
    std::vector<engine::Handle<engine::GameObject>> HealthTooltip;
    std::vector<engine::Handle<engine::GameObject>> FuelTooltip;
    std::vector<engine::Handle<engine::GameObject>> EndTooltip;

    static void Register();

    // The localisation key of a level's task and its text ("%targets_count%" filled in).
    static std::string TaskKey(EndgameMode goal, bool timed);
    static std::string TaskText(EndgameMode goal, bool timed, int amountOfTargets);

    void Initialize(Airplane& plane) override;
    void InitTask();
    static void ShowTooltip(const std::vector<engine::Handle<engine::GameObject>>& objects);
    void UpdateFuelBar(float value);
    void UpdateHealthBar(float value);
    void OnFuelBarTick();
    void OnHelthBatTick();
    // The level-end screen pauses the game, which would hold a sliding bar short of its value
    // under the screen: when the level ends, the bars show where the plane ended at once.
    void OnLevelEnded();

    void Start() override;
    void OnDestroy() override;

private:
    // Armed, not shown yet, and the value down to the hint's share of its maximum.
    bool HintDue(bool shown, float fraction) const;
    void CheckHealthHint(float value);
    void CheckFuelHint(float value);

    engine::Handle<Airplane> _plane;
    std::shared_ptr<DummyTimer> _hpBarTimer;
    std::shared_ptr<DummyTimer> _fuelBarTimer;
    float _initialHp = 1;
    float _targetHp = 1;
    float _initialFuel = 1;
    float _targetFuel = 1;
    bool _hintsArmed = false;
    engine::Connection _healthConnection;
    engine::Connection _fuelConnection;
    engine::Connection _levelEnded;
};

}  // namespace Skivra::UI
