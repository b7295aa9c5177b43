/*
 * Wires the level runtime into the engine at startup. Component types go into the registry so
 * scenes can name them, the level record format gets its expander, and hooks declared in lower
 * layers are filled with lambdas that call up into level code. Those layers therefore read level
 * state without including its headers.
 */
#include "game/level/LevelTypes.h"

#include "game/audio/MusicPlayer.h"
#include "game/elements/LevelHooks.h"
#include "game/level/Bootstrapper.h"
#include "game/level/CameraController.h"
#include "game/level/CameraEffector.h"
#include "game/level/Debugger.h"
#include "game/level/EndgameTarget.h"
#include "game/level/GameMaster.h"
#include "game/level/LevelBootstrapper.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/level/LoadingScreen.h"
#include "game/level/ProjectUtils.h"
#include "game/level/ShakerBase.h"
#include "game/level/ToneCorrection.h"

namespace Skivra {

void RegisterLevelTypes() {
    EndgameTarget::Register();
    GameMaster::Register();
    UI::LoadingScreen::Register();
    ::Bootstrapper::Register();
    LevelBootstrapper::Register();
    Debugo::Debugger::Register();
    CameraController::Register();
    ToneCorrection::Register();
    CameraEffector::Register();
    CameraShaker::Register();
    AnchoredShaker::Register();
    // The guns and the plane read these from below the level.
    LevelHooks::FireCooldownMod = [] {
        // Looked up on each call, so the hook follows whichever game master exists at that moment.
        // With none, as before a level has started, it returns 1.0.
        const GameMaster* master = GameMaster::Instance();
        return master ? master->FireCooldownMod : 1.0f;
    };
    // The campaign's level scenes are records built over the shared skeleton as they load.
    engine::SceneManager::RegisterSceneFormat(LevelRecord::Format, LevelSceneBuilder::Expand);
    LevelHooks::IsDebugMode = [] { return Debugo::Debugger::IsDebugMode(); };
    CustomMusicPlayer::IsMainMenu = [] { return ProjectUtils::IsMainMenu(); };
}

}  // namespace Skivra
