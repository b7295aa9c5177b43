/*
 * Dims the touch controls and switches their input off while an in-level menu is open, and
 * restores both when it closes. Awake caches the canvas group, Start subscribes to the menu's open
 * and close signals, and OnDestroy drops the subscriptions.
 */
#include "game/ui/MobileControlsView.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/UIPanel.h"
#include "game/foundation/SignalProvider.h"
#include "game/ui/StatsView.h"

namespace Skivra::UI {

void MobileControlsView::Register() {
    engine::Registry::Register<MobileControlsView>(
        "MobileControlsView", [](engine::Fields<MobileControlsView>& f) {
            f.Field("_fadeAlpha", &MobileControlsView::_fadeAlpha);
        });
}

void MobileControlsView::Awake() {
    _canvasGroup = engine::Handle<engine::UICanvasGroup>(GetComponent<engine::UICanvasGroup>());
}

void MobileControlsView::Start() {
    // The bomb buttons here show each kind's count and the selection: the display's own bomb
    // row would only repeat them.
    if (auto* hud = engine::FindObjectOfType<ResourcesView>()) hud->SetBombsRowVisible(false);
    _opened = SignalProvider::OnIngameMenuOpenSignal.Connect([this] { OnMenuOpen(); });
    _closed = SignalProvider::OnIngameMenuCloseSignal.Connect([this] { OnMenuClose(); });
}

// The handlers capture this, so they must be disconnected before the component goes.
void MobileControlsView::OnDestroy() {
    _opened.Disconnect();
    _closed.Disconnect();
}

void MobileControlsView::OnMenuOpen() {
    // Without a canvas group on the object, opening and closing a menu changes nothing.
    if (engine::UICanvasGroup* group = _canvasGroup.get()) {
        group->alpha = _fadeAlpha;
        group->interactable = false;
        // Fading alone would leave the controls in the pointer's way.
        group->blocksRaycasts = false;
    }
}

void MobileControlsView::OnMenuClose() {
    if (engine::UICanvasGroup* group = _canvasGroup.get()) {
        // Full opacity is set outright; an alpha the group had before the menu opened is not
        // remembered.
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

}  // namespace Skivra::UI
