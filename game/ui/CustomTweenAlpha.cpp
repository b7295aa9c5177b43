/*
 * Redirects the inherited alpha tween to a TextMesh by overriding how its value is read and
 * written.
 */
#include "game/ui/CustomTweenAlpha.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"

namespace Skivra::UI {

void CustomTweenAlpha::Register() {
    engine::Registry::Register<CustomTweenAlpha>(
        "CustomTweenAlpha",
        [](engine::Fields<CustomTweenAlpha>& f) { f.Inherit<engine::TweenAlpha>(); });
}

float CustomTweenAlpha::value() const {
    const auto* text = GetComponent<engine::TextMesh>();
    return text ? text->color.a : 1;
}

void CustomTweenAlpha::SetValue(float alpha) {
    // Only alpha is written, so the text keeps its red, green and blue.
    if (auto* text = GetComponent<engine::TextMesh>()) text->color.a = alpha;
}

}  // namespace Skivra::UI
