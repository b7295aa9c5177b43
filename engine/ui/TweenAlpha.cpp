/*
 * Animates the opacity or tint of one component on the tween's object. Each update blends from and
 * to by the eased factor and hands the result to SetValue, while value() searches for its
 * component in the same order, so a captured start or end comes from the component that is later
 * written.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

float TweenAlpha::value() const {
    if (const UIWidget* w = GetComponent<UIWidget>()) return w->alpha();
    if (const UIPanel* p = GetComponent<UIPanel>()) return p->alpha;
    if (const UICanvasGroup* g = GetComponent<UICanvasGroup>()) return g->alpha;
    if (const TextMesh* t = GetComponent<TextMesh>()) return t->color.a;
    return 1;
}

// Only the first kind found is written: with both a widget and a panel on the object, the panel's
// alpha stays as it is. Keep this order equal to the one in value().
void TweenAlpha::SetValue(float alpha) {
    if (UIWidget* w = GetComponent<UIWidget>()) {
        w->SetAlpha(alpha);
    } else if (UIPanel* p = GetComponent<UIPanel>()) {
        p->alpha = alpha;
    } else if (UICanvasGroup* g = GetComponent<UICanvasGroup>()) {
        g->alpha = alpha;
    } else if (TextMesh* t = GetComponent<TextMesh>()) {
        t->color.a = alpha;
    }
}

Color TweenColor::value() const {
    if (const UIWidget* w = GetComponent<UIWidget>()) return w->color;
    if (const TextMesh* t = GetComponent<TextMesh>()) return t->color;
    return Color::white();
}

// The whole colour is replaced, alpha included, so a TweenAlpha running on the same widget would
// have its fade overwritten.
void TweenColor::SetValue(Color c) {
    if (UIWidget* w = GetComponent<UIWidget>())
        w->color = c;
    else if (TextMesh* t = GetComponent<TextMesh>())
        t->color = c;
}

void TweenAlpha::Register() {
    Registry::Register<TweenAlpha>("TweenAlpha", [](Fields<TweenAlpha>& f) {
        f.Inherit<UITweener>();
        f.Field("from", &TweenAlpha::from);
        f.Field("to", &TweenAlpha::to);
    });
}

void TweenColor::Register() {
    Registry::Register<TweenColor>("TweenColor", [](Fields<TweenColor>& f) {
        f.Inherit<UITweener>();
        f.Field("from", &TweenColor::from);
        f.Field("to", &TweenColor::to);
    });
}

}  // namespace engine
