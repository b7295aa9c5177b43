#include "game/tutorial/HintLabel.h"

#include "engine/core/World.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UITools.h"

namespace Skivra::Tutorial {

engine::GameObject* HintLabel::Make(const engine::Template& prefab, engine::Transform* container,
                                    const std::string& key) {
    engine::GameObject* label = container
                                    ? engine::UITools::AddChild(container->gameObject(), prefab)
                                    : engine::Instantiate(prefab);
    if (auto* localize = label->GetComponentInChildren<engine::UILocalize>()) localize->SetKey(key);
    return label;
}

void HintLabel::Clear(engine::Handle<engine::GameObject>& label,
                      engine::Handle<engine::GameObject>& highlight) {
    if (engine::GameObject* l = label.get()) engine::Destroy(l);
    label = nullptr;
    if (engine::GameObject* h = highlight.get()) h->SetActive(false);
    highlight = nullptr;
}

}  // namespace Skivra::Tutorial
