#pragma once

#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "game/elements/HealthVisualizer.h"

namespace Skivra {

// A health bar drawn as a sprite filled to "_Step" over a background, fading in when it is
// shown and out when it is hidden, and running towards the latest health at Smooth progress
// units per second.
class SpriteBar : public HealthVisualizer {
public:
    engine::Handle<engine::SpriteRenderer> Ren;
    engine::Handle<engine::SpriteRenderer> Background;
    float Smooth = 0.15f;

    float TargetProgress = 0;
    float CurrentProgress = 0;
    float ProgressDirection = 1;
    float TargetAlpha = 0;

    void SetProgressImmediate(float v) override;
    void SetProgress(float v) override;
    void SetStep(float v);
    void Show() override;
    void Hide();
    void HideImmediate() override;
    bool IsVisible() const { return Ren && Ren->enabled(); }

    void LateUpdate() override;

    static void Register();

private:
    void SetAlpha(float a);
    void SetRenderersEnabled(bool enabled);
};

}  // namespace Skivra
