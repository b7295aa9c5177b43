#include "engine/ui/UIPanel.h"

#include "engine/core/Object.h"

namespace engine {

bool UIPanel::IsVisible(Vector3 world) const {
    if (!clipping) return true;
    const Vector3 local = transform().InverseTransformPoint(world);
    return finalClipRegion().Contains(local.xy());
}

bool UICanvasGroup::IsInteractable(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const UICanvasGroup* g = t->gameObject().GetComponent<UICanvasGroup>();
            g && g->isActiveAndEnabled() && !g->interactable)
            return false;
    return true;
}

bool UICanvasGroup::BlocksRaycasts(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const UICanvasGroup* g = t->gameObject().GetComponent<UICanvasGroup>();
            g && g->isActiveAndEnabled() && !g->blocksRaycasts)
            return false;
    return true;
}

}  // namespace engine
