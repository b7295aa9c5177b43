#include "game/ui/LevelAutoPause.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/data/UserSettings.h"
#include "game/input/AirplaneController.h"
#include "game/level/PauseManager.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/PauseDialogView.h"

namespace Skivra::UI {

void LevelAutoPause::Register() {
    engine::Registry::Register<LevelAutoPause>("LevelAutoPause");
}

void LevelAutoPause::PauseFor(std::string_view why) {
    // A dialog opened this frame pauses only when it starts.
    if (PauseManager::IsPaused() || engine::FindObjectOfType<PauseDialogView>()) return;
    engine::Log::Info("The level pauses: " + std::string(why));
    DialogsManager::Show(GUIElements::PauseDialogPanel);
}

void LevelAutoPause::Start() {
    engine::InputState& input = engine::Input::state();
    _focus = input.OnFocusChangedSignal.Connect([](bool focused) {
        if (!focused) PauseFor("the window lost the focus");
    });
    _minimized = input.OnMinimizedChangedSignal.Connect([](bool minimized) {
        if (minimized) PauseFor("the window was minimised");
    });
    // The plane's gamepad control reads every controller, so any one unplugged may be the
    // one in the player's hands.
    _controller = input.OnControllerDisconnectedSignal.Connect([](int, const std::string&) {
        if (!AirplaneController::UseTouchControls &&
            UserSettings::Instance().InputMode == InputMode::Gamepad)
            PauseFor("the controller was unplugged");
    });
}

void LevelAutoPause::OnDestroy() {
    _focus.Disconnect();
    _minimized.Disconnect();
    _controller.Disconnect();
}

}  // namespace Skivra::UI
