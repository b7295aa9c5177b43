#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/UITweener.h"
#include "game/ui/MenuBase.h"

namespace Skivra::UI {

// A view that plays its tweens forward when shown and in reverse when hidden, and only at the
// end of the reverse play switches itself off (or destroys itself). The start of the forward
// play may wait a delay of real time, so a dialog opened while the game is paused animates.
class BaseAnimatedDialog : public MenuBase {
public:
    bool DestroyOnClose = false;
    // Empty: every tween on the view's own object, collected on first need.
    std::vector<engine::Handle<engine::UITweener>> Tweens;
    float TweenActivationDelay = 0;
    bool IsVisible = false;

    static void Register();

    void Show() override;
    void Hide() override;
    // Hides with the animation even when the view believes it is hidden.
    void HideForced() override;
    // Hides at once: the tweens go back to their start without playing.
    void HideImmediate() override;

    void ResetTweens();
    void PlayForward();
    engine::UITweener* FirstTween();
    void CollectTweens();
    void StopRoutine();
    virtual void OnReverseTweenFinished();

private:
    engine::Routine PlayForwardRoutined(float delay);
    void ReverseFinished() { OnReverseTweenFinished(); }
};

}  // namespace Skivra::UI
