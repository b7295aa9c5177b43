/*
 * Builds, rereads and removes the label that a tutorial handler shows. It keeps no state: the
 * caller owns the handles and passes them back to Clear.
 */
#include "game/tutorial/HintLabel.h"

#include "engine/core/World.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UITools.h"
#include "game/ui/KeyHintText.h"

namespace Skivra::Tutorial {

engine::GameObject* HintLabel::Make(const engine::Template& prefab, engine::Transform* container,
                                    const std::string& key) {
    engine::GameObject* label = container
                                    ? engine::UITools::AddChild(container->gameObject(), prefab)
                                    : engine::Instantiate(prefab);
    if (auto* localize = label->GetComponentInChildren<engine::UILocalize>()) {
        // A hint that names a key names the one bound now.
        localize->format = [](const std::string& text) { return UI::KeyHintText::Fill(text); };
        // The key comes after the formatter, so the formatter is already in place when the key's
        // text is looked up.
        localize->SetKey(key);
    }
    return label;
}

void HintLabel::Refresh(engine::GameObject* label) {
    if (!label) return;
    if (auto* localize = label->GetComponentInChildren<engine::UILocalize>()) localize->Localize();
}

void HintLabel::Clear(engine::Handle<engine::GameObject>& label,
                      engine::Handle<engine::GameObject>& highlight) {
    // The label was created by Make and is destroyed; the highlight is an object of the caller's
    // that is only switched off, so it can be lit again.
    if (engine::GameObject* l = label.get()) engine::Destroy(l);
    label = nullptr;
    if (engine::GameObject* h = highlight.get()) h->SetActive(false);
    highlight = nullptr;
}

}  // namespace Skivra::Tutorial
