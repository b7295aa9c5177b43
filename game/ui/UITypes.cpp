#include "game/ui/UITypes.h"

#include "game/level/LevelUiHooks.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/GameEndPanelView.h"
#include "game/ui/Marker.h"

namespace Skivra {

void RegisterUITypes() {
    UI::GameEndPanelView::Register();
    UI::Marker::Register();
    LevelUiHooks::ShowDialog = [](GUIElements gui) { return UI::DialogsManager::Show(gui); };
}

}  // namespace Skivra
