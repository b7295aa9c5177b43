/*
 * Runs two independent animations in LateUpdate: the alpha moves towards TargetAlpha and the fill
 * towards TargetProgress. Show, Hide and SetProgress mostly set these targets, and the renderers
 * are switched off only once a fade has reached 0.
 */
#include "game/elements/SpriteBar.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Skivra {

namespace {
constexpr const char* kStep = "_Step";
// A whole fade, 0 to 1 or back, takes half a second.
constexpr float kFadeSpeed = 2;
}  // namespace

void SpriteBar::SetProgressImmediate(float v) {
    // With both values equal, LateUpdate has no distance left to run.
    TargetProgress = CurrentProgress = v;
    SetStep(v);
}

void SpriteBar::SetProgress(float v) {
    TargetProgress = v;
    // The direction also selects the clamp in LateUpdate, so the fill stops exactly at the target.
    // From 0.8 to 0.5 at a Smooth of 0.15 it takes 2 seconds.
    ProgressDirection = v >= CurrentProgress ? 1.0f : -1.0f;
}

void SpriteBar::SetStep(float v) {
    if (Ren) Ren->material().SetFloat(kStep, v);
}

void SpriteBar::Show() {
    if (!Ren) return;
    // A bar that is fading out, or hidden this very frame, comes back too: a hit must show.
    if (Ren->enabled() && TargetAlpha == 1) return;
    // A hidden bar fades in from 0, while one caught fading out climbs from the alpha it has.
    if (!Ren->enabled()) SetAlpha(0);
    TargetAlpha = 1;
    SetRenderersEnabled(true);
}

void SpriteBar::Hide() {
    if (!IsVisible()) return;
    SetAlpha(1);
    TargetAlpha = 0;
}

void SpriteBar::HideImmediate() {
    if (!IsVisible()) return;
    // The renderers stay enabled until the next LateUpdate finds the alpha at its target of 0.
    SetAlpha(0);
    TargetAlpha = 0;
}

void SpriteBar::SetAlpha(float a) {
    for (engine::SpriteRenderer* r : {Ren.get(), Background.get()})
        if (r) r->color.a = a;
}

void SpriteBar::SetRenderersEnabled(bool enabled) {
    for (engine::SpriteRenderer* r : {Ren.get(), Background.get()})
        if (r) r->SetEnabled(enabled);
}

void SpriteBar::LateUpdate() {
    if (!Ren) return;
    const float dt = engine::Time::deltaTime();
    // SetAlpha writes both sprites alike, so this one's alpha stands for the pair.
    const float a = Ren->color.a;
    if (engine::Mathf::Approximately(a, TargetAlpha)) {
        if (TargetAlpha == 0) SetRenderersEnabled(false);
    } else {
        const float step = kFadeSpeed * dt;
        SetAlpha(a < TargetAlpha ? std::min(a + step, TargetAlpha)
                                 : std::max(a - step, TargetAlpha));
    }
    // The fill stands still while the bar is hidden and resumes from there when it is shown.
    if (!Ren->enabled()) return;
    const float next = CurrentProgress + dt * ProgressDirection * Smooth;
    CurrentProgress =
        ProgressDirection > 0 ? std::min(next, TargetProgress) : std::max(next, TargetProgress);
    SetStep(CurrentProgress);
}

void SpriteBar::Register() {
    engine::Registry::Register<SpriteBar>("SpriteBar", [](engine::Fields<SpriteBar>& f) {
        f.Field("Ren", &SpriteBar::Ren);
        f.Field("Background", &SpriteBar::Background);
        f.Field("Smooth", &SpriteBar::Smooth);
    });
}

}  // namespace Skivra
