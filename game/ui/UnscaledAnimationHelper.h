#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Animation.h"

namespace Skivra::UI {

// Keeps a button's wave animation running while the game is paused (time scale 0), on the
// real clock.
class UnscaledAnimationHelper : public engine::Component {
public:
    static constexpr const char* AnimName = "BtnWaveAnimation";

    engine::Handle<engine::Animation> Target;

    static void Register();

    void ResetTimer() { _timer = 0; }
    void SampleAnimation();
    void SetAnimationSpeed(float speed);
    engine::AnimationState* AnimState();

    void Awake() override;
    void Update() override;

private:
    float _timer = 0;
};

}  // namespace Skivra::UI
