#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "game/foundation/MenuEnums.h"
#include "game/ui/BaseAnimatedDialog.h"

namespace Skivra::UI {

// One child view of a panel menu and the mode that shows it.
struct MenuData {
    engine::Handle<MenuBase> View;
    MenuMode Mode = MenuMode::MainMenu;
};

// An animated view with a table of child views: exactly the children whose mode is the
// current one are shown (several may share a mode).
class PanelMenuBase : public BaseAnimatedDialog {
public:
    std::vector<MenuData> Menus;
    MenuMode CurrentMenu = MenuMode::MainMenu;

    static void Register();

    virtual void SetMenuMode(MenuMode mode);
    virtual void HideAll();
    virtual void Refresh();
    // Puts menu in the place of the first Options entry (the shared options section).
    void SetMenu(MenuBase* menu, MenuMode mode);
};

}  // namespace Skivra::UI
