/*
 * Switches the campaign panel between its sections and starts the chosen level. Awake hides the
 * section views through PrepareForShow, Show opens the map, and the click handlers, also
 * registered as messages, change the mode from there. Close takes the same way out as the main
 * menu button.
 */
#include "game/ui/CampaignPanelView.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/level/ProjectUtils.h"
#include "game/ui/LevelView.h"

namespace Skivra::UI {

void CampaignPanelView::Register() {
    engine::Registry::Register<CampaignPanelView>(
        "CampaignPanelView", [](engine::Fields<CampaignPanelView>& f) {
            f.Inherit<PanelMenuBase>();
            f.Message("OnMainMenuClick", &CampaignPanelView::OnMainMenuClick);
            f.Message("OnMapClick", &CampaignPanelView::OnMapClick);
            f.Message("OnShopClick", &CampaignPanelView::OnShopClick);
            f.Message("OnHangarClick", &CampaignPanelView::OnHangarClick);
            f.Message("OnToBattleClick", &CampaignPanelView::OnToBattleClick);
        });
}

void CampaignPanelView::PrepareForShow() {
    // The main menu's entry is left alone; hiding it here would take away a view this panel does
    // not open on.
    for (MenuData& entry : Menus)
        if (entry.Mode != MenuMode::MainMenu)
            if (MenuBase* view = entry.View.get()) view->HideImmediate();
    ResetTweens();
}

void CampaignPanelView::Show() {
    PanelMenuBase::Show();
    // Every opening starts on the map, whichever section was open last.
    SetMenuMode(MenuMode::Map);
}

void CampaignPanelView::Close() {
    OnMainMenuClick();
}

void CampaignPanelView::OnMainMenuClick() {
    Hide();
    SetMenuMode(MenuMode::MainMenu);
}

void CampaignPanelView::OnToBattleClick() {
    // The selection is shared static state of LevelView; with none, the panel stays open and only
    // a warning is logged.
    LevelView* selected = LevelView::Selected.get();
    if (!selected) {
        engine::Log::Warning("No level is selected on the campaign map");
        return;
    }
    ProjectUtils::LoadLevel(selected->Level());
}

}  // namespace Skivra::UI
