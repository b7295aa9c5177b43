#pragma once

#include "engine/core/Object.h"
#include "game/foundation/MenuEnums.h"

namespace Skivra::UI {

// Opens modal dialogs: the template "Prefabs/UI/" + the dialog's id, made as a new child of
// the scene's "UIDialogs" container. Dialogs are not pooled; closing one destroys it.
class DialogsManager {
public:
    DialogsManager() = delete;

    static constexpr const char* ContainerTag = "UIDialogs";
    static constexpr const char* PathPrefix = "Prefabs/UI/";

    // The dialog's root; null (and an error) when the container or the template is missing.
    static engine::GameObject* Show(GUIElements gui);
    template <class T>
    static T* Show(GUIElements gui) {
        engine::GameObject* dialog = Show(gui);
        return dialog ? dialog->GetComponent<T>() : nullptr;
    }
};

}  // namespace Skivra::UI
