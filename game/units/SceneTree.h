#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/render/Animator.h"
#include "game/elements/SceneElement.h"

namespace Skivra {

enum class TreeMode { Sprite = 0, Deformed = 1 };

// A tree: placed with a random size and lean, it bends when a blow would kill it but never
// dies, so it gives no reward and is never counted.
class SceneTree : public SceneElement {
public:
    engine::Vector2 ScaleRange{1, 1};  // minimum and maximum uniform scale
    float RotationMaxAngle = 0;        // degrees of lean, either way
    engine::Handle<engine::Animator> Animator;
    engine::Handle<engine::GameObject> Sprite;     // the upright tree
    engine::Handle<engine::GameObject> UniSprite;  // the bent tree

    TreeMode Mode = TreeMode::Sprite;

    using SceneElement::Initialize;
    using SceneElement::Kill;
    void Initialize(engine::Vector3 worldPos) override;
    // Bends instead of dying: the bent picture and the "TreeMove" sway, at every lethal blow.
    void Kill(engine::Vector2 damageFrom) override;

    void SwitchSprite(TreeMode mode);

    static void Register();
};

}  // namespace Skivra
