/*
 * Prepares the campaign map whenever it is enabled and decides which level the start button may
 * run. Awake gathers the level views and notes which have scenes; InitalizeLevels then applies the
 * saved progress, picks the next level and builds the navigator. Later clicks reach
 * OnLevelSelected through the views' shared signal. Disabling the map drops the navigator but
 * keeps the views and the signal connection.
 */
#include "game/ui/LevelsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIKeyNavigation.h"
#include "game/data/SaveData.h"
#include "game/input/InputDispatcher.h"

namespace Skivra::UI {
namespace {

bool IsOneTimeLevel(int idx) {
    return std::find(LevelsManager::OneTimeLevels.begin(), LevelsManager::OneTimeLevels.end(),
                     idx) != LevelsManager::OneTimeLevels.end();
}

}  // namespace

void LevelsManager::Register() {
    engine::Registry::Register<LevelsManager>(
        "LevelsManager",
        [](engine::Fields<LevelsManager>& f) { f.Field("StartBtn", &LevelsManager::StartBtn); });
}

void LevelsManager::Awake() {
    // Which levels the game has a scene for is looked up once, while the menu loads, so no
    // click waits on the disk.
    for (LevelView* level : gameObject().GetComponentsInChildren<LevelView>(true)) {
        _levels.emplace_back(level);
        if (engine::Resources::ReadText("scenes/" + level->Level() + ".json"))
            _authored.insert(level);
    }
    _onSelected = LevelView::OnLevelSelectedSignal.Connect(
        [this](LevelView* view) { OnLevelSelected(view); });
}

void LevelsManager::OnEnable() {
    InitalizeLevels();
}

void LevelsManager::OnDisable() {
    if (_navigator) _navigator->Dispose();
    _navigator.reset();
}

void LevelsManager::OnDestroy() {
    OnDisable();
    _onSelected.Disconnect();
}

// The order matters. Every view gets its passed state first, because the search below looks at a
// level and its successor. One-time marks come last: they replace Completed, after which IsPassed
// is false and the search would miss the level.
void LevelsManager::InitalizeLevels() {
    const SaveData& progress = SaveData::Instance();
    engine::GameObject* startObject = StartBtn ? &StartBtn->gameObject() : nullptr;
    for (auto& level : _levels) {
        if (!level) continue;
        level->SetPassed(progress.IsLevelPassed(level->Level()));
        if (auto* nav = level->GetComponent<engine::UIKeyNavigation>())
            nav->onClick = engine::Handle<engine::GameObject>(startObject);
    }

    _currentLevel = {};
    for (auto& level : _levels) {
        LevelView* next = level ? level->NextLevelView.get() : nullptr;
        // With levels 1, 2, 3 and 5 passed, level 3 is the first whose successor is not, so level
        // 4 becomes the next one even though 5 is done.
        if (level && level->IsPassed() && next && !next->IsPassed()) {
            _currentLevel = engine::Handle<LevelView>(next);
            break;
        }
    }
    // Reached when nothing is passed, and also when no passed level leads to an unpassed one, as
    // after the last level.
    if (!_currentLevel)
        for (auto& level : _levels)
            if (level && level->Level() == "Level 1") _currentLevel = level;
    if (_currentLevel && !IsAuthored(_currentLevel.get())) {
        engine::Log::Info("The next level, " + _currentLevel->Level() + ", is not in the game yet");
        _currentLevel = {};
        // Selected is static and may still hold a choice from an earlier showing.
        LevelView::Selected = {};
    }

    if (LevelView* current = _currentLevel.get()) {
        current->MarkNextLevel();
        // MarkNextLevel sends no signal, so the start button is updated by a direct call.
        // _currentLevel must be set by now, as the check compares against it.
        OnLevelSelected(current);
        if (auto* nav = current->GetComponent<engine::UIKeyNavigation>()) nav->Select();
    } else if (StartBtn) {
        StartBtn->SetIsEnabled(false);
    }

    // Only the default state changes here; the picture needs no redraw, since Completed and
    // OneTime share one sprite.
    for (auto& level : _levels)
        if (level && IsOneTimeLevel(level->Idx()) && level->IsPassed()) level->MarkAsOneTime();

    if (_navigator) _navigator->Dispose();
    _navigator.reset();
    if (auto* dispatcher = engine::FindObjectOfType<BrimoLib::InputTools::InputDispatcher>())
        _navigator =
            std::make_unique<::UI::MainMenu::Map::MapNavigationProcessor>(*dispatcher, _levels);
    else
        engine::Log::Warning("The campaign map has no InputDispatcher: the bumpers do not jump");
}

void LevelsManager::OnLevelSelected(LevelView* levelView) {
    engine::UIButton* start = StartBtn.get();
    if (!start || !levelView) return;
    // Asks the saved progress and not the view's IsPassed, which is false for a passed level
    // marked OneTime or Next. The scene check applies to both cases.
    const bool playable = (SaveData::Instance().IsLevelPassed(levelView->Level()) ||
                           levelView == _currentLevel.get()) &&
                          IsAuthored(levelView);
    start->SetIsEnabled(playable);
    if (playable)
        if (auto* nav = start->GetComponent<engine::UIKeyNavigation>())
            nav->onUp = engine::Handle<engine::GameObject>(&levelView->gameObject());
}

}  // namespace Skivra::UI
