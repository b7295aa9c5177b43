#include "game/tutorial/TutorialTypes.h"

#include "game/tutorial/SceneTutorialAdapter.h"
#include "game/tutorial/TimedTutorialHandler.h"

namespace Skivra {

void RegisterTutorialTypes() {
    Tutorial::TimedTutorialHandler::Register();
    UI::SceneTutorialAdapter::Register();
}

}  // namespace Skivra
