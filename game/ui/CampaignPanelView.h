#pragma once

#include "game/input/IEscClosable.h"
#include "game/ui/PanelMenuBase.h"

namespace Skivra::UI {

// The campaign: the map, the shop and the hangar in turn, and the start of the selected
// level. The back key returns to the main menu.
class CampaignPanelView : public PanelMenuBase, public IEscClosable {
public:
    static void Register();

    void Show() override;
    void PrepareForShow();
    // The back key: to the main menu.
    void Close() override;
    void OnMainMenuClick();
    void OnMapClick() { SetMenuMode(MenuMode::Map); }
    void OnShopClick() { SetMenuMode(MenuMode::Shop); }
    void OnHangarClick() { SetMenuMode(MenuMode::Hangar); }
    void OnToBattleClick();

    void Awake() override { PrepareForShow(); }
};

}  // namespace Skivra::UI
