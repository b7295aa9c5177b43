/*
 * Creates dialogs through a chain of overloads: Create finds the container by tag, the enum
 * overload turns the id into its name, and the last one loads the template and places the copy.
 * Failures are reported there alone, so the earlier steps pass a null container on.
 */
#include "game/ui/DialogsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/UITools.h"
#include "game/foundation/Enum.h"

namespace Skivra::UI {

engine::GameObject* BaseDialogManager::Create(GUIElements gui) {
    return Instantiate(gui, engine::FindWithTag(ContainerTag));
}

engine::GameObject* BaseDialogManager::Instantiate(GUIElements gui, engine::GameObject* container) {
    // The enumerator's name becomes part of the resource path, so renaming one also changes which
    // template is loaded.
    return Instantiate(BrimoLib::Extensions::Enum<GUIElements>::Name(gui), container);
}

engine::GameObject* BaseDialogManager::Instantiate(std::string_view guiId,
                                                   engine::GameObject* container) {
    const std::string path = PathPrefix + std::string(guiId);
    const engine::Template* dialog = engine::Resources::Load(path);
    // If both are missing, the message names the template.
    if (!container || !dialog) {
        engine::Log::Error("Dialog " + path + " cannot be shown: " +
                           (dialog ? "no UIDialogs container" : "no such template"));
        return nullptr;
    }
    engine::GameObject* instance = engine::UITools::AddChild(*container, *dialog);
    if (!instance) return nullptr;
    const engine::Transform& original = dialog->root().transform();
    // Copied after parenting, so the template's own placement is what counts.
    instance->transform().SetLocalPosition(original.localPosition());
    instance->transform().SetLocalScale(original.localScale());
    return instance;
}

}  // namespace Skivra::UI
