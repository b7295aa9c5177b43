/*
 * Works out one key prefix from the controls in use when it awakes, puts it on the labels already
 * present and keeps it for later hints.
 */
#include "game/tutorial/SceneTutorialAdapter.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UILocalize.h"
#include "game/data/UserSettings.h"
#include "game/input/AirplaneController.h"

namespace Skivra::UI {

std::string SceneTutorialAdapter::PrefixFor(bool touch, InputMode mode) {
    // Touch wins over the input mode: with touch on, even Gamepad mode gives "Touch".
    if (touch) return TouchPrefix;
    return mode == InputMode::Gamepad ? GamepadPrefix : "";
}

void SceneTutorialAdapter::Awake() {
    _prefix = PrefixFor(AirplaneController::UseTouchControls, UserSettings::Instance().InputMode);
    if (_prefix.empty()) return;
    // The prefix goes onto whatever key the label holds, so a second pass would double it.
    for (engine::UILocalize* label : gameObject().GetComponentsInChildren<engine::UILocalize>())
        label->SetKey(KeyFor(label->key));
}

std::shared_ptr<BrimoLib::Commands::KeyProfile> SceneTutorialAdapter::Profile() const {
    return BrimoLib::Commands::CurrentInputProfile();
}

void SceneTutorialAdapter::Register() {
    engine::Registry::Register<SceneTutorialAdapter>("SceneTutorialAdapter");
}

}  // namespace Skivra::UI
