/*
 * Both AddChild overloads create an object under the parent and pass it through Settle, which
 * resets its local transform, moves it behind its siblings and copies the parent's layer down the
 * whole new branch.
 */
#include "engine/ui/UITools.h"

#include "engine/core/World.h"

namespace engine {

namespace {

GameObject* Settle(GameObject* child, GameObject& parent) {
    // A null child passes straight through, so AddChild then returns null.
    if (!child) return nullptr;
    Transform& t = child->transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalEulerAngles({0, 0, 0});
    t.SetLocalScale(Vector3::one());
    t.SetAsLastSibling();
    UITools::SetLayerRecursively(*child, parent.layer());
    return child;
}

}  // namespace

GameObject* UITools::AddChild(GameObject& parent, const Template& original) {
    return Settle(Instantiate(original, &parent.transform()), parent);
}

GameObject* UITools::AddChild(GameObject& parent) {
    return Settle(CreateGameObject("GameObject", &parent.transform()), parent);
}

void UITools::SetLayerRecursively(GameObject& go, int layer) {
    go.SetLayer(layer);
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        SetLayerRecursively(t.GetChild(i)->gameObject(), layer);
}

}  // namespace engine
