/*
 * Builds up a texture offset frame by frame and writes it to one material of the object's
 * renderer. Awake picks the material and the starting scale; SetTimeScale changes the scale at
 * once or through a tween.
 */
#include "game/ui/ScrollingUVs.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenEngine.h"

namespace Skivra::UI {

void ScrollingUVs::Register() {
    engine::Registry::Register<ScrollingUVs>("ScrollingUVs", [](engine::Fields<ScrollingUVs>& f) {
        f.Field("MaterialIndex", &ScrollingUVs::MaterialIndex);
        f.Field("UvAnimationRate", &ScrollingUVs::UvAnimationRate);
        f.Field("InitialTimeScale", &ScrollingUVs::InitialTimeScale);
        f.Field("TextureName", &ScrollingUVs::TextureName);
        f.Field("IsActive", &ScrollingUVs::IsActive);
    });
}

void ScrollingUVs::Awake() {
    TimeScale = InitialTimeScale;
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        std::vector<engine::Material*> materials = renderer->materials();
        // An index outside the list leaves no material; the offset still advances but is written
        // nowhere.
        if (MaterialIndex >= 0 && MaterialIndex < static_cast<int>(materials.size()))
            _mat = materials[MaterialIndex];
    }
}

void ScrollingUVs::LateUpdate() {
    if (!IsActive) return;
    // Adds to the previous offset, so a new scale changes the speed without a jump: rate 1, scale
    // 0.5 and a 0.02 s frame add 0.01.
    _uvOffset += UvAnimationRate * (engine::Time::deltaTime() * TimeScale);
    if (_mat) _mat->SetTextureOffset(TextureName, _uvOffset);
}

void ScrollingUVs::SetTimeScale(float scale, float duration) {
    // Ends the running tween first, as two would both write TimeScale.
    if (_scaleTween) _scaleTween->Kill();
    _scaleTween.reset();
    if (duration <= 0) {
        TimeScale = scale;
        return;
    }
    _scaleTween = engine::TweenEngine::Main().Float(duration, TimeScale, scale,
                                                    [this](float v) { TimeScale = v; });
}

void ScrollingUVs::OnDestroy() {
    // The tween's callback captures this and must not outlive the component.
    if (_scaleTween) _scaleTween->Kill();
}

}  // namespace Skivra::UI
