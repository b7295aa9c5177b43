#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace engine {
class UILabel;
class UISprite;
class UITweener;
}  // namespace engine

namespace Skivra::UI {

// The time left of a timed level, "mm : ss". A level without a timer sends no tick; the view
// then goes away three seconds after the start and stays away.
class LevelTimerView : public engine::Component {
public:
    static constexpr float WaitForTick = 3;

    engine::Handle<engine::UILabel> TimerLabel;
    std::vector<engine::Handle<engine::UITweener>> Tweens;

    static void Register();
    static std::string Format(float secondsLeft);

    void OnTick(float secondsLeft);
    void Activate();
    bool IsActive() const { return _isActive; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine DeactivateWithoutTicks();

    bool _isActive = false;
    bool _gaveUp = false;
    engine::Connection _tickConnection;
};

// The targets still to kill on a level that asks for a number of one kind of unit, beside
// the icon of that kind (the task's text says only "of the given type").
class LevelTargetsCounterView : public engine::Component {
public:
    engine::Handle<engine::UILabel> Label;
    // Shows the kind's icon ("Tank" -> "TankIcon", as the level-end lines do); optional.
    engine::Handle<engine::UISprite> Icon;
    std::vector<engine::Handle<engine::UITweener>> Tweens;

    static void Register();

    void SetCount(int value);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _countConnection;
};

// Plays each tween from its start.
void ReplayTweens(const std::vector<engine::Handle<engine::UITweener>>& tweens);

}  // namespace Skivra::UI
