/*
 * Runs the in-level pause from its opening to continue or exit. Start launches a routine that adds
 * the options section, announces the opening and pauses the game. Continuing announces the close,
 * starts the hiding and resumes the game, and OnReverseTweenFinished then destroys or deactivates
 * the object. Options and its back just switch the menu mode. The flags _justOpened and _closing
 * guard the two ends of this path.
 */
#include "game/ui/PauseDialogView.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/PauseManager.h"
#include "game/level/ProjectUtils.h"
#include "game/ui/AddOptionsMenuCommand.h"
#include "game/ui/DialogsManager.h"

namespace Skivra::UI {

void PauseDialogView::Register() {
    engine::Registry::Register<PauseDialogView>(
        "PauseDialogView", [](engine::Fields<PauseDialogView>& f) {
            f.Inherit<PanelMenuBase>();
            f.Message("OnContinueClick", &PauseDialogView::OnContinueClick);
            f.Message("OnOptionsClick", &PauseDialogView::OnOptionsClick);
            f.Message("OnOptionsBackClick", &PauseDialogView::OnOptionsBackClick);
            f.Message("OnExitClick", &PauseDialogView::OnExitClick);
        });
    engine::Registry::Register<OopenPauseMenuButton>(
        "OopenPauseMenuButton", [](engine::Fields<OopenPauseMenuButton>& f) {
            f.Message("Open", &OopenPauseMenuButton::Open);
        });
}

void PauseDialogView::Start() {
    StartRoutine("Opening", Opening());
}

engine::Routine PauseDialogView::Opening() {
    // The shared options section, hidden until asked for; its back returns to the buttons.
    Options::AddOptionsMenuCommand(*this, [this] { OnOptionsBackClick(); }).Execute();
    SignalProvider::OnIngameMenuOpenSignal.Dispatch();
    PauseManager::Pause();
    // The flag stays set until the frame ends, so a Close that arrives in the opening frame still
    // finds it true and does nothing.
    co_await engine::WaitForEndOfFrame{};
    _justOpened = false;
}

void PauseDialogView::OnContinueClick() {
    if (_closing) return;
    // Set before anything else runs, so a second click or a back key during the closing animation
    // neither dispatches the signal nor resumes again.
    _closing = true;
    SignalProvider::OnIngameMenuCloseSignal.Dispatch();
    Hide();
    HideAll();
    PauseManager::Resume();
}

void PauseDialogView::OnOptionsClick() {
    SetMenuMode(MenuMode::Options);
}

void PauseDialogView::OnOptionsBackClick() {
    SetMenuMode(MenuMode::MainMenu);
}

void PauseDialogView::OnExitClick() {
    // The level is left without a result.
    ProjectUtils::LoadMainMenu();
}

void PauseDialogView::Close() {
    if (_justOpened) return;
    OnContinueClick();
}

void PauseDialogView::OnReverseTweenFinished() {
    // Close is the back key here; the end of the closing animation removes the dialog.
    if (DestroyOnClose)
        engine::Destroy(&gameObject());
    else
        gameObject().SetActive(false);
}

void OopenPauseMenuButton::Open() {
    // A press while the game is already paused opens no second dialog.
    if (!PauseManager::IsPaused()) DialogsManager::Show(GUIElements::PauseDialogPanel);
}

}  // namespace Skivra::UI
