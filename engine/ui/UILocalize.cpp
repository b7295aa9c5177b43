/*
 * Looks up a key in the localisation table and writes the result into the label, or into the text
 * mesh when there is no label.
 */
#include "engine/ui/UILocalize.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"

namespace engine {

void UILocalize::SetKey(std::string newKey) {
    key = std::move(newKey);
    Localize();
}

void UILocalize::Localize() {
    UILabel* label = GetComponent<UILabel>();
    TextMesh* mesh = label ? nullptr : GetComponent<TextMesh>();
    if (!label && !mesh) return;
    std::string& text = label ? label->text : mesh->text;
    // The key must be saved before the text is overwritten; otherwise the next language change
    // would look up the translated text.
    if (key.empty()) key = text;
    if (key.empty()) return;
    std::string localised = Localization::Main().Get(key);
    text = format ? format(localised) : std::move(localised);
}

void UILocalize::OnEnable() {
    // Connected only while enabled, so the explicit call below catches up on changes made in
    // between.
    _onLocalize = Localization::Main().OnLocalizeSignal.Connect([this] { Localize(); });
    Localize();
}

void UILocalize::OnDisable() {
    _onLocalize.Disconnect();
}

void UILocalize::Register() {
    Registry::Register<UILocalize>("UILocalize",
                                   [](Fields<UILocalize>& f) { f.Field("key", &UILocalize::key); });
}

}  // namespace engine
