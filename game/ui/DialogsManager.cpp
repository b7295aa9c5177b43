#include "game/ui/DialogsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/UITools.h"
#include "game/foundation/Enum.h"

namespace Skivra::UI {

engine::GameObject* DialogsManager::Show(GUIElements gui) {
    const std::string path =
        PathPrefix + std::string(BrimoLib::Extensions::Enum<GUIElements>::Name(gui));
    engine::GameObject* container = engine::FindWithTag(ContainerTag);
    const engine::Template* dialog = engine::Resources::Load(path);
    if (!container || !dialog) {
        engine::Log::Error("Dialog " + path + " cannot be shown: " +
                           (dialog ? "no UIDialogs container" : "no such template"));
        return nullptr;
    }
    engine::GameObject* instance = engine::UITools::AddChild(*container, *dialog);
    if (!instance) return nullptr;
    const engine::Transform& original = dialog->root().transform();
    instance->transform().SetLocalPosition(original.localPosition());
    instance->transform().SetLocalScale(original.localScale());
    return instance;
}

}  // namespace Skivra::UI
