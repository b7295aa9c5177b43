#pragma once

#include "game/ui/PanelMenuBase.h"

namespace Skivra::UI {

// The main menu: campaign, options, exit. Coming back from a level (the level's exit leaves
// the game paused) it resumes and opens straight on the campaign map.
class MainMenuPanelView : public PanelMenuBase {
public:
    static void Register();

    void Show() override;
    void OnCampaignClick();
    void OnOptionsClick();
    void OnOptionsBackClick();
    void OnExitClick();

    void Start() override;
};

}  // namespace Skivra::UI
