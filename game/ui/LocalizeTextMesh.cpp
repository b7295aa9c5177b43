/*
 * Translates the text of a component in place, at the start and on each language change. The base
 * class does the work and asks Text() for the string to overwrite; the two subclasses differ only
 * in the component they take it from.
 */
#include "game/ui/LocalizeTextMesh.h"

#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "game/foundation/SignalProvider.h"

namespace Skivra::UI {

void LocalizeTextBase::Start() {
    _onLanguage = SignalProvider::OnLanguageUpdatedSignal.Connect([this] { OnLocalize(); });
    OnLocalize();
}

void LocalizeTextBase::OnLocalize() {
    std::string* text = Text();
    if (!text) return;
    // The authored text becomes the key before it is overwritten. Later language changes then look
    // up that key and not the previous translation.
    if (Key.empty()) Key = *text;
    if (!Key.empty()) *text = engine::Localization::Main().Get(Key);
}

void LocalizeTextMesh::Register() {
    engine::Registry::Register<LocalizeTextMesh>(
        "LocalizeTextMesh",
        [](engine::Fields<LocalizeTextMesh>& f) { f.Field("Key", &LocalizeTextMesh::Key); });
}

// Null when the object has no such component; OnLocalize then does nothing.
std::string* LocalizeTextMesh::Text() {
    auto* mesh = GetComponent<engine::TextMesh>();
    return mesh ? &mesh->text : nullptr;
}

void LocalizeCanvasText::Register() {
    engine::Registry::Register<LocalizeCanvasText>(
        "LocalizeCanvasText",
        [](engine::Fields<LocalizeCanvasText>& f) { f.Field("Key", &LocalizeCanvasText::Key); });
}

std::string* LocalizeCanvasText::Text() {
    auto* label = GetComponent<engine::UILabel>();
    return label ? &label->text : nullptr;
}

}  // namespace Skivra::UI
