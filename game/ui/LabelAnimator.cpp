/*
 * Fills a label with "+N" and replays the tweens found on the same object. Awake collects the
 * label and tweens and hooks the first tween's end; Launch may be called again and restarts the
 * tweens, and OnTweenFinished switches the object off.
 */
#include "game/ui/LabelAnimator.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/math/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"

void LabelAnimator::Register() {
    engine::Registry::Register<LabelAnimator>(
        "LabelAnimator", [](engine::Fields<LabelAnimator>& f) {
            f.Field("Label", &LabelAnimator::Label);
            f.Message("OnTweenFinished", &LabelAnimator::OnTweenFinished);
        });
}

void LabelAnimator::Awake() {
    if (!Label) Label = engine::Handle<engine::UILabel>(GetComponent<engine::UILabel>());
    Tweens.clear();
    for (engine::UITweener* tween : gameObject().GetComponents<engine::UITweener>())
        Tweens.emplace_back(tween);
    // Only the first tween ends the show, so a longer tween after it is cut short when the object
    // is switched off.
    if (!Tweens.empty() && Tweens.front()) {
        Tweens.front()->onFinished.Set(this, &LabelAnimator::OnTweenFinished);
    }
}

void LabelAnimator::Launch(int value) {
    // Activating wakes a view that starts hidden: its label and tweens are found then.
    gameObject().SetActive(true);
    // A second lookup covers a Launch that finds the label still unset.
    if (!Label) Label = engine::Handle<engine::UILabel>(GetComponent<engine::UILabel>());
    if (Label) Label->SetText(engine::Format("+{0}", value));
    for (auto& tween : Tweens) {
        if (!tween) continue;
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void LabelAnimator::OnTweenFinished() {
    gameObject().SetActive(false);
}
