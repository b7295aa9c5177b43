/*
 * Runs a message box whose side effects come in pairs: Initialize takes the game or the menu's key
 * navigation out of action, and Close gives it back. Which pair applies is decided once in
 * Initialize and remembered, so Close undoes the same one. Both buttons end in Close, and the
 * closed flag keeps a second click or call from undoing things twice.
 */
#include "game/ui/YesNoDialogView.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "game/audio/SoundPlayer.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/PauseManager.h"
#include "game/level/ProjectUtils.h"
#include "game/ui/SetKeyNavigationActiveCommand.h"

namespace Skivra::UI {

void YesNoDialogView::Register() {
    engine::Registry::Register<YesNoDialogView>(
        "YesNoDialogView", [](engine::Fields<YesNoDialogView>& f) {
            f.Inherit<DialogBase>();
            f.Field("Title", &YesNoDialogView::Title);
            f.Field("NoBtn", &YesNoDialogView::NoBtn);
            f.Field("YesBtnLabel", &YesNoDialogView::YesBtnLabel);
            f.Field("BtnsGrid", &YesNoDialogView::BtnsGrid);
            f.Message("OnYesClick", &YesNoDialogView::OnYesClick);
            f.Message("OnNoClick", &YesNoDialogView::OnNoClick);
        });
}

void YesNoDialogView::Initialize(const std::string& titleKey, std::function<void()> onSuccess,
                                 Mode mode) {
    _isGameScene = ProjectUtils::IsGameScene();
    _initialized = true;
    if (_isGameScene) {
        SignalProvider::OnIngameMenuOpenSignal.Dispatch();
        PauseManager::Pause();
    } else {
        SetKeyNavigationActiveCommand(false).Execute();
    }
    OnSuccess = std::move(onSuccess);
    engine::UILocalize* title = Title.get();
    if (_isGameScene && title)
        if (auto* label = title->gameObject().GetComponent<engine::UILabel>())
            label->fontSize = GameSceneTitleFontSize;
    // An empty key leaves the title as it is, for instance when the text is supplied through
    // SetTitle.
    if (!titleKey.empty() && title) title->SetKey(titleKey);
    if (engine::GameObject* no = NoBtn.get()) no->SetActive(mode == Mode::YesNo);
    if (mode == Mode::YesOnly)
        if (engine::UILocalize* yes = YesBtnLabel.get()) yes->SetKey("OkLabel");
    // Done after the "no" button is shown or hidden, so the layout matches the buttons that
    // remain.
    if (engine::UIGrid* grid = BtnsGrid.get()) grid->Reposition();
}

void YesNoDialogView::SetTitle(const std::string& title) {
    if (engine::UILocalize* localize = Title.get()) {
        // The title is now plain text, so its old key is dropped. Calling Initialize afterwards
        // with a title key would set a key again.
        localize->key.clear();
        if (auto* label = localize->gameObject().GetComponent<engine::UILabel>())
            label->SetText(title);
    }
}

void YesNoDialogView::OnYesClick() {
    if (_closed) return;
    // The callback runs before Close, so in a level it is called while the dialog still holds its
    // pause.
    if (OnSuccess) OnSuccess();
    SoundPlayer::PlayButtonSound();
    Close();
}

void YesNoDialogView::OnNoClick() {
    if (_closed) return;
    SoundPlayer::PlayButtonSound();
    Close();
}

void YesNoDialogView::Close() {
    if (_closed) return;
    _closed = true;
    DialogBase::Close();
    // A dialog that was never initialized has paused nothing and switched nothing off, so there is
    // nothing to restore.
    if (!_initialized) return;
    if (_isGameScene) {
        SignalProvider::OnIngameMenuCloseSignal.Dispatch();
        PauseManager::Resume();
    } else {
        SetKeyNavigationActiveCommand(true).Execute();
    }
}

}  // namespace Skivra::UI
