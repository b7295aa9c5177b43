/*
 * Shows a floating "+N" at a given point and lets the position tween decide when the label is
 * finished. Awake gathers the tweens and hooks the end once; Launch can then be called for each
 * reuse, setting text and path before restarting the tweens.
 */
#include "game/units/CollectedValue.h"

#include "engine/core/Reflection.h"
#include "engine/math/Format.h"

namespace Skivra {

void CollectedValue::Awake() {
    for (engine::UITweener* tween : GetComponents<engine::UITweener>()) {
        _tweens.emplace_back(tween);
        // The first position tween found carries the rise; further ones are only restarted with
        // the rest.
        if (!_posTween)
            if (auto* position = dynamic_cast<engine::TweenPosition*>(tween)) _posTween = position;
    }
    if (!Label) Label = GetComponent<engine::TextMesh>();
    // Hooked here and not in Launch, so reuse does not add the handler again. Without a position
    // tween, nothing here calls Dispose.
    if (_posTween) _posTween->onFinished.Add(this, &CollectedValue::Dispose);
}

void CollectedValue::Launch(int value, engine::Vector3 worldPos) {
    if (Label) Label->text = engine::Format("+{0}", value);
    transform().SetPosition(worldPos);
    if (engine::TweenPosition* tween = _posTween.get()) {
        const engine::Vector3 top = worldPos + engine::Vector3::up() * Offset;
        engine::Transform* parent = transform().parent();
        const bool local = !tween->worldSpace && parent;
        // A local tween needs its ends in the parent's space. With Offset 1, a launch at (3, 2, 0)
        // under an unscaled, unrotated parent at (1, 0, 0) runs from (2, 2, 0) to (2, 3, 0).
        tween->from = local ? parent->InverseTransformPoint(worldPos) : worldPos;
        tween->to = local ? parent->InverseTransformPoint(top) : top;
    }
    for (const auto& handle : _tweens) {
        if (engine::UITweener* tween = handle.get()) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
}

void CollectedValue::Register() {
    engine::Registry::Register<CollectedValue>("CollectedValue",
                                               [](engine::Fields<CollectedValue>& f) {
                                                   f.Inherit<BaseObject>();
                                                   f.Field("Offset", &CollectedValue::Offset);
                                                   f.Field("Label", &CollectedValue::Label);
                                               });
}

}  // namespace Skivra
