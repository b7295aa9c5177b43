/*
 * Gives a tree a random size and lean when it is placed, and swaps its upright picture for the
 * bent one when a blow would kill it. Both paths go through SwitchSprite, so Mode and the two
 * child objects change together. Kill never calls the base class's Kill, and a new Initialize
 * stands the tree upright again.
 */
#include "game/units/SceneTree.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace Skivra {

void SceneTree::Initialize(engine::Vector3 worldPos) {
    SceneElement::Initialize(worldPos);
    SwitchSprite(TreeMode::Sprite);
    const float s = engine::Random::Range(ScaleRange.x, ScaleRange.y);
    transform().SetLocalScale({s, s, s});
    engine::Vector3 euler = transform().localEulerAngles();
    // The angle is centred on zero, so RotationMaxAngle is the whole span: 10 gives a lean between
    // -5 and 5 degrees.
    euler.z = (engine::Random::value() - 0.5f) * RotationMaxAngle;
    transform().SetLocalEulerAngles(euler);
}

void SceneTree::Kill(engine::Vector2 /*damageFrom*/) {
    SwitchSprite(TreeMode::Deformed);
    if (engine::Animator* animator = Animator.get()) animator->Play("TreeMove");
}

void SceneTree::SwitchSprite(TreeMode mode) {
    Mode = mode;
    if (engine::GameObject* upright = Sprite.get()) upright->SetActive(mode == TreeMode::Sprite);
    if (engine::GameObject* bent = UniSprite.get()) bent->SetActive(mode == TreeMode::Deformed);
}

void SceneTree::Register() {
    engine::Registry::Enum<TreeMode>(
        "TreeMode", {{"Sprite", TreeMode::Sprite}, {"Deformed", TreeMode::Deformed}});
    engine::Registry::Register<SceneTree>("SceneTree", [](engine::Fields<SceneTree>& f) {
        f.Inherit<SceneElement>();
        f.Field("ScaleRange", &SceneTree::ScaleRange);
        f.Field("RotationMaxAngle", &SceneTree::RotationMaxAngle);
        f.Field("Animator", &SceneTree::Animator);
        f.Field("Sprite", &SceneTree::Sprite);
        f.Field("UniSprite", &SceneTree::UniSprite);
    });
}

}  // namespace Skivra
