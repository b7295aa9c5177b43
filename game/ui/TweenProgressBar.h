#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"

class DummyTimer;

namespace engine {
class UIProgressBar;
}

namespace Skivra::UI {

// A progress bar that slides to a new value over LerpDuration seconds (game time, or real time
// for screens shown while paused) and never shows less than MinValue.
class TweenProgressBar : public engine::Component {
public:
    float LerpDuration = 0.25f;
    bool UseScaledTime = true;
    float MinValue = 0;
    engine::Signal<float> OnBarChangeSignal;
    engine::Handle<engine::UIProgressBar> Bar;

    static void Register();

    float Value() const;
    // At once, announced.
    void SetValue(float newValue);
    // Slides there from where the bar is; nothing when it is there already.
    void SetValueTo(float newValue);
    void SetValue(float from, float to);
    void OnBarChange();
    void OnTimerTick();

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<DummyTimer> _timer;
    float _animationTargetFrom = 0;
    float _animationTargetTo = 0;
};

}  // namespace Skivra::UI
