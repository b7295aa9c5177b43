#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/foundation/GameEnums.h"

class DummyTimer;

namespace engine {
class UIButton;
class UILabel;
class UIProgressBar;
}  // namespace engine

namespace Skivra {
class Airplane;
class PlaneData;
}  // namespace Skivra

namespace Skivra::UI {

// One property of the hangar's selected plane: its name, a bar of the value against the value
// at the last upgrade step, the value, and the button that buys the next step at the plane's
// upgrade price. A property the plane does not have (rockets on the early planes) is greyed,
// without a price or a button.
class PlanePropertyView : public engine::Component {
public:
    engine::Handle<engine::UIButton> Button;
    engine::Handle<engine::UIProgressBar> Bar;
    engine::Handle<engine::UILabel> Level;
    engine::Handle<engine::UILabel> Description;
    engine::Handle<engine::UILabel> Price;
    PlaneProperty PlaneProp = PlaneProperty::Armor;
    float LerpDuration = 0.25f;
    engine::Signal<> OnUpgradeSignal;
    bool IsAvailable = true;

    PlanePropertyView();
    ~PlanePropertyView() override;

    static void Register();

    void Initialize(PlaneProperty prop, int siblingIdx, std::function<void()> onUpgrdae);
    void Refresh();
    void Refresh(PlaneType data, const Airplane* plane, bool isAvaialable);
    void OnBtnClik();

    // The value shown and the bar's target (value over the value at the last step) for a
    // plane template at an upgrade level. The bomb cooldown is shown as drops per second.
    struct Shown {
        float value = 0;
        float bar = 0;
    };
    static Shown ShownValue(const Airplane& plane, PlaneProperty prop, int upgradeLevel);

    PlaneType Plane() const { return _data; }
    float BarTarget() const { return _animationTargetTo; }

    void OnDestroy() override;

private:
    PlaneData* Data() const;
    void OnTimerTick();

    PlaneType _data = PlaneType::Plane1;
    const Airplane* _plane = nullptr;
    float _animationTargetFrom = 0;
    float _animationTargetTo = 0;
    std::shared_ptr<DummyTimer> _timer;
};

}  // namespace Skivra::UI
