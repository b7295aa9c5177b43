/*
 * Steps one named animation by hand while the time scale is 0, adding unscaled frame time to its
 * own timer and sampling the pose at that time. While the game runs it does nothing, and the timer
 * keeps its value for the next pause unless ResetTimer is called.
 */
#include "game/ui/UnscaledAnimationHelper.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace Skivra::UI {

void UnscaledAnimationHelper::Register() {
    engine::Registry::Register<UnscaledAnimationHelper>(
        "UnscaledAnimationHelper", [](engine::Fields<UnscaledAnimationHelper>& f) {
            f.Field("Target", &UnscaledAnimationHelper::Target);
        });
}

void UnscaledAnimationHelper::Awake() {
    // A target set in the data wins over the animation on the same object.
    if (!Target) Target = engine::Handle<engine::Animation>(GetComponent<engine::Animation>());
}

engine::AnimationState* UnscaledAnimationHelper::AnimState() {
    engine::Animation* animation = Target.get();
    return animation ? animation->GetState(AnimName) : nullptr;
}

void UnscaledAnimationHelper::SetAnimationSpeed(float speed) {
    if (engine::AnimationState* state = AnimState()) state->speed = speed;
}

void UnscaledAnimationHelper::SampleAnimation() {
    engine::AnimationState* state = AnimState();
    if (!state) return;
    // Time and enabled are set before Sample, which has to see both. Target needs no check here,
    // since AnimState only finds a state through it.
    state->time = _timer;
    state->enabled = true;
    Target->Sample();
}

void UnscaledAnimationHelper::Update() {
    if (engine::Time::timeScale() != 0) return;
    engine::AnimationState* state = AnimState();
    if (!state) return;
    _timer += engine::Time::unscaledDeltaTime();
    SampleAnimation();
    // Wraps after sampling and drops the excess: with a length of 1 s, a timer at 1.01 is sampled
    // once and the next frame counts from 0.
    if (_timer > state->length()) _timer = 0;
}

}  // namespace Skivra::UI
