#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "game/foundation/MenuEnums.h"

namespace Skivra::UI {

// Makes modal dialogs: the template "Prefabs/UI/" + the dialog's id, made as a new child of
// the scene's "UIDialogs" container with the template root's local position and scale. Dialogs
// are not pooled; every call makes a new one, the newest last among the container's children,
// and closing one destroys it. A missing container or template is one error line and no
// dialog; callers skip what they would have done with it.
class BaseDialogManager {
public:
    BaseDialogManager() = delete;

    static constexpr const char* ContainerTag = "UIDialogs";
    static constexpr const char* PathPrefix = "Prefabs/UI/";

    static engine::GameObject* Create(GUIElements gui);
    static engine::GameObject* Instantiate(GUIElements gui, engine::GameObject* container);
    static engine::GameObject* Instantiate(std::string_view guiId, engine::GameObject* container);
};

class DialogsManager : public BaseDialogManager {
public:
    // The dialog's root, or null.
    static engine::GameObject* Show(GUIElements gui) { return Create(gui); }
    // The dialog's view on its root, or null.
    template <class T>
    static T* Show(GUIElements gui) {
        engine::GameObject* dialog = Show(gui);
        return dialog ? dialog->GetComponent<T>() : nullptr;
    }
};

}  // namespace Skivra::UI
