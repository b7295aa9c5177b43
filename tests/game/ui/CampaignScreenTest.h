#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/ui/UILocalize.h"
#include "game/foundation/MenuEnums.h"
#include "game/ui/CampaignPanelView.h"
#include "game/ui/MainMenuPanelView.h"
#include "game/ui/ScriptedGameTest.h"
#include "game/ui/YesNoDialogView.h"

namespace Skivra::testing {

// The real menu scene with one screen of the campaign opened as a player opens it: the main
// menu's campaign button, then the screen's tab.
class CampaignScreenTest : public ScriptedGameTest {
protected:
    void OpenCampaignScreen(MenuMode mode) {
        ASSERT_TRUE(app->scenes().LoadSceneNow("Main"));
        Frames(2);
        engine::FindObjectOfType<Skivra::UI::MainMenuPanelView>()->OnCampaignClick();
        Frames(2);
        campaign = engine::FindObjectOfType<Skivra::UI::CampaignPanelView>();
        ASSERT_NE(campaign, nullptr);
        campaign->SetMenuMode(mode);
        Frames(3);
    }
    // The open message dialog's title key; empty when none is open.
    static std::string DialogKey() {
        auto* dialog = engine::FindObjectOfType<Skivra::UI::YesNoDialogView>();
        return dialog && dialog->Title ? dialog->Title->key : "";
    }

    Skivra::UI::CampaignPanelView* campaign = nullptr;
};

}  // namespace Skivra::testing
