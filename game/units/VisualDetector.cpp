/*
 * Turns the renderer's visibility callbacks into news for the targets and for the signal's
 * listeners. Coming into view is passed on at once, while going out of view may first wait on a
 * one-shot timer. Both ways end in Dispatch.
 */
#include "game/units/VisualDetector.h"

#include "engine/core/Reflection.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/TimerManager.h"
#include "game/units/UnitAspect.h"

namespace Skivra {

void VisualDetector::OnBecameVisible() {
    Dispatch(true);
    // With a delay of 2 s and a return after 1 s, the pending news is dropped here, so the targets
    // hear true twice with no false between.
    DisposeTimer();
}

void VisualDetector::OnBecameInvisible() {
    if (DeactivationDelay <= 0) {
        Dispatch(false);
        return;
    }
    if (!_deactivationTimer)
        _deactivationTimer =
            TimerManager::Create(CallbackTo(this, &VisualDetector::DispatchInvisibility),
                                 DeactivationDelay, false, false, true);
    _deactivationTimer->Restart();
}

void VisualDetector::Dispatch(bool isVisible) {
    // A target may dispose of itself (and so of this detector) while it hears the news.
    const std::vector<engine::Handle<PlayableElement>> targets = Targets;
    // A target destroyed earlier in this loop yields null and is skipped.
    for (const auto& target : targets)
        if (PlayableElement* element = target.get()) element->OnVisibilityChange(isVisible);
    OnVisibilityChangeSignal.Dispatch(isVisible);
}

void VisualDetector::DisposeTimer() {
    if (_deactivationTimer) _deactivationTimer->Dispose();
    _deactivationTimer.reset();
}

void VisualDetector::Register() {
    engine::Registry::Register<VisualDetector>(
        "VisualDetector", [](engine::Fields<VisualDetector>& f) {
            f.Inherit<BaseObject>();
            f.Field("DeactivationDelay", &VisualDetector::DeactivationDelay);
            f.Field("Targets", &VisualDetector::Targets);
        });
}

}  // namespace Skivra
