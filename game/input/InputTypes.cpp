/*
 * Registers the input components in one call and hands the level bootstrapper the function that
 * builds its pause key. That hook is only stored here; no processor is made until it is called.
 */
#include "game/input/InputTypes.h"

#include "game/input/AirplaneController.h"
#include "game/input/ClickOnKey.h"
#include "game/input/CursorController.h"
#include "game/input/CustomCursorController.h"
#include "game/input/CustomUIKeyNavigation.h"
#include "game/input/EscProcessorBehaviour.h"
#include "game/input/InputDispatcher.h"
#include "game/input/JoyTracker.h"
#include "game/input/OnScreenStickCustom.h"
#include "game/input/PauseProcessor.h"
#include "game/level/LevelBootstrapper.h"

namespace Skivra {

// Has to run before a level asks for its pause key, since the hook gets its function here.
void RegisterInputTypes() {
    BrimoLib::InputTools::InputDispatcher::Register();
    EscProcessorBehaviour::Register();
    BrimoLib::UI::Gamepad::ClickOnKey::Register();
    BrimoLib::UI::Extensions::CustomUIKeyNavigation::Register();
    CursorController::Register();
    CustomCursorController::Register();
    OnScreenStickCustom::Register();
    JoyTracker::Register();
    AirplaneController::Register();
    // Each level's bootstrapper builds the pause key on the level's dispatcher.
    LevelBootstrapper::CreatePauseKeyProcessor = PauseProcessor::CreateForLevel;
}

}  // namespace Skivra
