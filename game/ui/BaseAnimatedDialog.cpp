/*
 * Drives a view's show and hide animations through a shared list of tweens. Show activates the
 * object and plays them forward, at once or from a delayed routine; Hide plays them in reverse and
 * waits for the first one to finish. Both hide paths end in OnReverseTweenFinished, which closes
 * the view or deactivates it. IsVisible changes when a request is made, not when its animation
 * ends, so a repeated Show or Hide returns early.
 */
#include "game/ui/BaseAnimatedDialog.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace Skivra::UI {
namespace {

// The delayed play is started and stopped under this one name.
constexpr const char* kForwardRoutine = "PlayForwardRoutined";

}  // namespace

void BaseAnimatedDialog::Register() {
    engine::Registry::Register<BaseAnimatedDialog>(
        "BaseAnimatedDialog", [](engine::Fields<BaseAnimatedDialog>& f) {
            f.Inherit<MenuBase>();
            f.Field("DestroyOnClose", &BaseAnimatedDialog::DestroyOnClose);
            f.Field("Tweens", &BaseAnimatedDialog::Tweens);
            f.Field("TweenActivationDelay", &BaseAnimatedDialog::TweenActivationDelay);
            f.Field("IsVisible", &BaseAnimatedDialog::IsVisible);
        });
}

void BaseAnimatedDialog::Show() {
    if (IsVisible) return;
    IsVisible = true;
    gameObject().SetActive(true);
    CollectTweens();
    if (engine::UITweener* first = FirstTween()) {
        // A hide still running must not switch the view off at its end any more.
        first->onFinished.Remove(this, &BaseAnimatedDialog::ReverseFinished);
        StopRoutine();
    }
    if (TweenActivationDelay > 0)
        StartRoutine(kForwardRoutine, PlayForwardRoutined(TweenActivationDelay));
    else
        PlayForward();
}

void BaseAnimatedDialog::Hide() {
    if (!IsVisible) return;
    CollectTweens();
    IsVisible = false;
    StopRoutine();
    engine::UITweener* first = FirstTween();
    // With no tween there is nothing to report the end of the animation, so the hide finishes
    // here.
    if (!first) {
        OnReverseTweenFinished();
        return;
    }
    // Only the first tween reports the end: the view goes when that one finishes, whatever the
    // others are doing. The handler is set before playing so that the finish cannot be missed.
    first->onFinished.Set(this, &BaseAnimatedDialog::ReverseFinished);
    for (auto& tween : Tweens)
        if (tween) tween->PlayReverse();
}

void BaseAnimatedDialog::HideForced() {
    // Hide returns early on a view marked hidden, so the mark is set first.
    IsVisible = true;
    Hide();
}

// Unlike Hide, this does not test IsVisible, so it also works on a view that was never shown.
void BaseAnimatedDialog::HideImmediate() {
    CollectTweens();
    IsVisible = false;
    StopRoutine();
    if (FirstTween()) ResetTweens();
    OnReverseTweenFinished();
}

void BaseAnimatedDialog::ResetTweens() {
    CollectTweens();
    for (auto& tween : Tweens) {
        if (!tween) continue;
        // The direction is set to forward first so that the reset goes to the forward start;
        // disabling then stops the play this call began.
        tween->Play(true);
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
}

void BaseAnimatedDialog::PlayForward() {
    for (auto& tween : Tweens)
        if (tween) tween->PlayForward();
}

engine::UITweener* BaseAnimatedDialog::FirstTween() {
    return Tweens.empty() ? nullptr : Tweens.front().get();
}

void BaseAnimatedDialog::CollectTweens() {
    // A filled list is kept as it is, so tweens added to the object later are not picked up.
    if (!Tweens.empty()) return;
    for (engine::UITweener* tween : gameObject().GetComponents<engine::UITweener>())
        Tweens.emplace_back(tween);
}

void BaseAnimatedDialog::StopRoutine() {
    // The qualified name is needed because this class's own StopRoutine hides the inherited one.
    engine::Component::StopRoutine(kForwardRoutine);
}

void BaseAnimatedDialog::OnReverseTweenFinished() {
    if (DestroyOnClose)
        Close();
    else
        gameObject().SetActive(false);
}

engine::Routine BaseAnimatedDialog::PlayForwardRoutined(float delay) {
    co_await engine::WaitForSecondsRealtime{delay};
    PlayForward();
}

}  // namespace Skivra::UI
