/*
 * Answers whether a point lies inside a panel's clip window, and whether the groups above an
 * object let it react or stop the pointer.
 */
#include "engine/ui/UIPanel.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

bool UIPanel::IsVisible(Vector3 world) const {
    if (!clipping) return true;
    // The clip region is in the panel's local units, so the point is converted first; its local z
    // plays no part.
    const Vector3 local = transform().InverseTransformPoint(world);
    return finalClipRegion().Contains(local.xy());
}

bool UICanvasGroup::IsInteractable(const GameObject& go) {
    // Starts at go itself and climbs to the root. One active group that says no decides the
    // answer, and a disabled group is ignored.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const UICanvasGroup* g = t->gameObject().GetComponent<UICanvasGroup>();
            g && g->isActiveAndEnabled() && !g->interactable)
            return false;
    return true;
}

bool UICanvasGroup::BlocksRaycasts(const GameObject& go) {
    // The same climb as IsInteractable, but on its own flag, so a group can stop reacting and
    // still block the pointer.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const UICanvasGroup* g = t->gameObject().GetComponent<UICanvasGroup>();
            g && g->isActiveAndEnabled() && !g->blocksRaycasts)
            return false;
    return true;
}

void UIPanel::Register() {
    Registry::Register<UIPanel>("UIPanel", [](Fields<UIPanel>& f) {
        f.Field("alpha", &UIPanel::alpha);
        f.Field("depth", &UIPanel::depth);
        f.Field("clipping", &UIPanel::clipping);
        f.Field("clipRegion", &UIPanel::clipRegion);
        f.Field("clipOffset", &UIPanel::clipOffset);
    });
}

void UICanvasGroup::Register() {
    Registry::Register<UICanvasGroup>("UICanvasGroup", [](Fields<UICanvasGroup>& f) {
        f.Field("alpha", &UICanvasGroup::alpha);
        f.Field("interactable", &UICanvasGroup::interactable);
        f.Field("blocksRaycasts", &UICanvasGroup::blocksRaycasts);
    });
}

}  // namespace engine
