/*
 * Gathers the tutorial components' own Register calls behind one function; a component missing
 * from this list is not registered by it.
 */
#include "game/tutorial/TutorialTypes.h"

#include "game/tutorial/MenuTutorialHandler.h"
#include "game/tutorial/SceneTutorialAdapter.h"
#include "game/tutorial/TimedTutorialHandler.h"
#include "game/tutorial/TutorialHighlight.h"

namespace Skivra {

void RegisterTutorialTypes() {
    Tutorial::TimedTutorialHandler::Register();
    Tutorial::TutorTumbTag::Register();
    Tutorial::MenuTutorialHandler::Register();
    Tutorial::TutorialHighlight::Register();
    UI::SceneTutorialAdapter::Register();
}

}  // namespace Skivra
