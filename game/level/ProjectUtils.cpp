/*
 * Moves the game between the menu and the levels, and answers small questions about scenes,
 * progress and tags. LoadLevel and LoadMainMenu both save and call ClearState, so pooled objects,
 * timers and tweens do not carry over into the next scene. LoadLevel then hands over to the
 * loading screen, while LoadMainMenu pauses and loads its scene directly. The queries read the
 * world, the save or their argument afresh on each call.
 */
#include "game/level/ProjectUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenEngine.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/Constants.h"
#include "game/foundation/ServiceLocator.h"
#include "game/foundation/TimerManager.h"
#include "game/foundation/Utils.h"
#include "game/level/LoadingScreen.h"
#include "game/level/PauseManager.h"

namespace Skivra::ProjectUtils {
namespace {

// The starts of one level in a row after which every further start earns the achievement.
constexpr int kRepeatsBeforeReport = 5;

}  // namespace

void LoadLevel(const std::string& levelName) {
    // A second click of a start button while the first start is still loading.
    if (UI::LoadingScreen::IsLoading()) {
        engine::Log::Warning("A level is loading already: " + levelName + " waits for nothing");
        // Leaving before ClearState spares the timers and tweens of the load in progress, and the
        // click is neither counted nor saved.
        return;
    }
    ClearState();
    SaveData& data = SaveData::Instance();
    // This test must come before LastPlayedLevel is overwritten below, or every start would look
    // like a repeat.
    if (levelName == data.LastPlayedLevel) {
        const int repeats = LevelReplayCounter++;
        if (repeats >= kRepeatsBeforeReport)
            if (auto achiever = BrimoLib::Services::ServiceLocator::Instance().Get<IAchiever>())
                achiever->ReportMissionStarted5Times();
    } else {
        LevelReplayCounter = 0;
    }
    data.LastPlayedLevel = levelName;
    SaveData::Save(true);
    UI::LoadingScreen::Load(levelName);
}

void LoadMainMenu() {
    SaveData::Save(true);
    ClearState();
    PauseManager::Pause();
    if (engine::World* world = engine::World::Current()) world->scenes().LoadScene("Main");
}

void ClearState() {
    PoolManager::Clear();
    PoolManager::Disable();
    TimerManager::DisposeAll();
    engine::TweenEngine::Main().KillAll();
}

bool IsMainMenu() {
    return Utils::GetSceneName() == "main";
}

bool IsGameScene() {
    return Utils::GetSceneName().find("main") == std::string::npos;
}

bool IsCurrentLevelPassed() {
    std::string level;
    if (engine::World* world = engine::World::Current()) {
        const engine::SceneManager& scenes = world->scenes();
        for (int i = 0; i < scenes.sceneCount(); ++i) {
            // The variable keeps the last name looked at: with no match the final scene's name is
            // checked, and with no world an empty one.
            level = scenes.GetSceneAt(i).name();
            if (level.find("Level") != std::string::npos) break;
        }
    }
    return SaveData::Instance().IsLevelPassed(level);
}

bool IsGameCompleted() {
    const SaveData& data = SaveData::Instance();
    const auto& levels = GameSettings::LevelsReward();
    // Only the level names of the reward table are used, and an empty table counts as completed.
    return std::all_of(levels.begin(), levels.end(),
                       [&data](const auto& level) { return data.IsLevelPassed(level.first); });
}

int GetLevelIdx(std::string_view levelName) {
    // A plain char may be negative, which std::isdigit does not accept, hence the cast.
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if(levelName.begin(), levelName.end(), digit);
    // The run stops at the first non-digit: "Level 3-12" gives the range holding "3", so the
    // result is 3 and the 12 is ignored.
    const auto last = std::find_if_not(first, levelName.end(), digit);
    const char* begin = levelName.data() + (first - levelName.begin());
    const char* end = levelName.data() + (last - levelName.begin());
    int value = 0;
    // No digits, or a run too long for an int: no level either way.
    if (begin == end || std::from_chars(begin, end, value).ec != std::errc()) return 0;
    return value;
}

bool IsPaymentPossible(int price) {
    return SaveData::Instance().HasMoney(price);
}

bool IsStraight(const engine::Rigidbody2D& body) {
    // A body at rest or moving purely up or down passes too, since its x velocity is 0.
    return body.velocity().x >= 0;
}

bool IsPlayerTag(std::string_view tag) {
    return tag == Constants::PlayerTag;
}
bool IsGroundTag(std::string_view tag) {
    return tag == Constants::GroundTag;
}
bool IsProjectileTag(std::string_view tag) {
    return tag == Constants::ProjectileTag;
}
bool IsBossTag(std::string_view tag) {
    return tag == Constants::BossTag;
}
bool IsMockupTag(std::string_view tag) {
    return tag == Constants::MockupTag;
}

void ResetSaves() {
    // The reset comes first because the restart ends the run.
    SaveData::Reset();
    Utils::RestartApplication();
}

}  // namespace Skivra::ProjectUtils
