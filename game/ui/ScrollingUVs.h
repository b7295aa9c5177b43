#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Material;
class Tween;
}  // namespace engine

namespace Skivra::UI {

// Scrolls the texture of its renderer's material at a rate, late in every frame; the rate's
// scale can be eased to a new value (a backdrop slowing down).
class ScrollingUVs : public engine::Component {
public:
    int MaterialIndex = 0;
    engine::Vector2 UvAnimationRate{0, 1};
    float InitialTimeScale = 1;
    float TimeScale = 1;
    std::string TextureName = "_MainTex";
    bool IsActive = true;

    static void Register();

    void SetTimeScale(float scale, float duration);
    void ResetTimeScale(float duration) { SetTimeScale(1, duration); }
    engine::Vector2 Offset() const { return _uvOffset; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Vector2 _uvOffset{0, 0};
    engine::Material* _mat = nullptr;
    std::shared_ptr<engine::Tween> _scaleTween;
};

}  // namespace Skivra::UI
