#include "tests/support/GameState.h"

#include <filesystem>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Localization.h"
#include "game/data/GooAuthentification.h"
#include "game/data/SaveData.h"
#include "game/data/UserSettings.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/ServiceLocator.h"
#include "game/foundation/SignalProvider.h"
#include "game/input/AirplaneController.h"
#include "game/level/Bootstrapper.h"
#include "game/level/PauseManager.h"
#include "game/level/ProjectUtils.h"
#include "game/ui/MenuTutorialHooks.h"
#include "tests/support/TempDir.h"

namespace test {

void ForgetDataDirectoryState() {
    Skivra::SaveData::ForgetInstance();
    UserSettings::ForgetInstance();
    engine::Prefs::Reload();
}

void ResetGameState() {
    // Saves still queued land where they were meant to, before anything is dropped.
    SettleWrites();
    // Every test draws the same random numbers, run alone or among others, so that a test
    // that fails once fails again.
    engine::Random::InitState(20261224);
    // First the asset folders a test pointed elsewhere, since what follows reads them (a
    // cache that already reads the project's folder keeps what it has).
    if (engine::Resources::assetDir() != SKIVRA_ASSET_DIR)
        engine::Resources::SetAssetDir(SKIVRA_ASSET_DIR);
    const std::filesystem::path generated(SKIVRA_GENERATED_DIR);
    if (engine::SpriteLibrary::Shared().root() != generated / "sprites")
        engine::SpriteLibrary::Shared().SetRoot(generated / "sprites");
    if (engine::AudioClipLibrary::Shared().root() != generated / "sounds")
        engine::AudioClipLibrary::Shared().SetRoot(generated / "sounds");

    Skivra::SignalProvider::RemoveAllListeners();
    ForgetDataDirectoryState();
    BrimoLib::Services::ServiceLocator::Reset();
    Bootstrapper::ForgetRun();
    Skivra::Google::GooAuthentification::Authentificated = false;
    engine::Localization::ReloadMain();
    engine::TweenEngine::Main().KillAll();
    engine::Input::Reset();
    engine::Platform::Answers().Clear();
    engine::Platform::SetGames(nullptr);
    engine::Platform::SetReview(nullptr);
    engine::Resources::Clear();
    Skivra::PoolManager::Clear();
    Skivra::PoolManager::isEnable = true;
    Skivra::ProjectUtils::LevelReplayCounter = 0;
    Skivra::PauseManager::OnPauseStateChangedSignal.Clear();
    Skivra::AirplaneController::UseTouchControls = Skivra::AirplaneController::TouchBuild;
    Skivra::UI::MenuTutorialHooks::Reset();
}

}  // namespace test
