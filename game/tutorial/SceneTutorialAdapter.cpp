#include "game/tutorial/SceneTutorialAdapter.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UILocalize.h"

namespace Skivra::UI {

void SceneTutorialAdapter::Awake() {
    for (engine::UILocalize* label : gameObject().GetComponentsInChildren<engine::UILocalize>())
        label->SetKey(GamepadPrefix + label->key);
}

std::shared_ptr<BrimoLib::Commands::KeyProfile> SceneTutorialAdapter::Profile() const {
    return BrimoLib::Commands::CurrentInputProfile();
}

void SceneTutorialAdapter::Register() {
    engine::Registry::Register<SceneTutorialAdapter>("SceneTutorialAdapter");
}

}  // namespace Skivra::UI
