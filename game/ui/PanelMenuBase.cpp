/*
 * Shows the child views that belong to the current mode and hides the rest. SetMenuMode stores the
 * mode and Refresh walks the whole table, so a mode change needs no record of what was shown
 * before. HideAll hides the children but leaves the stored mode alone, so a later Refresh brings
 * the same ones back.
 */
#include "game/ui/PanelMenuBase.h"

#include "engine/core/Reflection.h"

namespace Skivra::UI {

void PanelMenuBase::Register() {
    engine::Registry::Record<MenuData>("MenuData", [](engine::Fields<MenuData>& f) {
        f.Field("View", &MenuData::View);
        f.Field("Mode", &MenuData::Mode);
    });
    engine::Registry::Register<PanelMenuBase>(
        "PanelMenuBase", [](engine::Fields<PanelMenuBase>& f) {
            f.Inherit<BaseAnimatedDialog>();
            f.Field("Menus", &PanelMenuBase::Menus);
            f.Field("CurrentMenu", &PanelMenuBase::CurrentMenu);
        });
}

void PanelMenuBase::SetMenuMode(MenuMode mode) {
    CurrentMenu = mode;
    Refresh();
}

void PanelMenuBase::Refresh() {
    for (MenuData& entry : Menus) {
        MenuBase* view = entry.View.get();
        if (!view) continue;
        if (entry.Mode == CurrentMenu)
            view->Show();
        else
            view->Hide();
    }
}

void PanelMenuBase::HideAll() {
    for (MenuData& entry : Menus)
        if (MenuBase* view = entry.View.get()) view->Hide();
}

// Visibility is not touched here; the new view follows the current mode from the next Refresh on.
void PanelMenuBase::SetMenu(MenuBase* menu, MenuMode) {
    for (MenuData& entry : Menus)
        if (entry.Mode == MenuMode::Options) {
            entry.View = engine::Handle<MenuBase>(menu);
            return;
        }
}

}  // namespace Skivra::UI
