/*
 * Mirrors TargetBar's value onto the progress bar of the same object, looked up once in Start and
 * compared on every Update.
 */
#include "game/ui/ProgressBarDuplicator.h"

#include "engine/core/Reflection.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UIProgressBar.h"

namespace Skivra::UI {

void ProgressBarDuplicator::Register() {
    engine::Registry::Register<ProgressBarDuplicator>(
        "ProgressBarDuplicator", [](engine::Fields<ProgressBarDuplicator>& f) {
            f.Field("TargetBar", &ProgressBarDuplicator::TargetBar);
        });
}

void ProgressBarDuplicator::Start() {
    CachedBar = engine::Handle<engine::UIProgressBar>(GetComponent<engine::UIProgressBar>());
    // Copies at once, so the bar doesn't wait for the next Update.
    Update();
}

void ProgressBarDuplicator::Update() {
    engine::UIProgressBar* bar = CachedBar.get();
    const engine::UIProgressBar* target = TargetBar.get();
    // Skips the write while both bars nearly agree; false keeps the change handlers from running.
    if (bar && target && !engine::Mathf::Approximately(bar->value(), target->value()))
        bar->Set(target->value(), false);
}

}  // namespace Skivra::UI
