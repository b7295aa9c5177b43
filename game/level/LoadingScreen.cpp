#include "game/level/LoadingScreen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UIProgressBar.h"
#include "game/level/ProjectUtils.h"

namespace Skivra::UI {

void LoadingScreen::Register() {
    engine::Registry::Register<LoadingScreen>(
        "LoadingScreen", [](engine::Fields<LoadingScreen>& f) {
            f.Field("Root", &LoadingScreen::Root);
            f.Field("ProgressBar", &LoadingScreen::ProgressBar);
            f.Field("LerpDuration", &LoadingScreen::LerpDuration);
        });
}

void LoadingScreen::Load(std::string levelName) {
    _levelName = std::move(levelName);
    if (engine::World* world = engine::World::Current())
        _loaderOperation = world->scenes().LoadSceneAsync("Loader", engine::LoadSceneMode::Single);
}

bool LoadingScreen::IsLoading() {
    if (_loaderOperation && !_loaderOperation->isDone()) return true;
    const LoadingScreen* screen = _loading.get();
    return screen && screen->_operation;
}

void LoadingScreen::Start() {
    _loading = this;
    _loaderScene = gameObject().scene()->name();
    _operation = engine::World::Current()->scenes().LoadSceneAsync(
        _levelName, {engine::LoadSceneMode::Additive, true});
    if (auto* bar = ProgressBar.get()) bar->Set(0, false);
}

void LoadingScreen::Update() {
    if (!_operation) return;
    if (auto* bar = ProgressBar.get()) {
        const float progress = _operation->progress();
        if (bar->value() < progress)
            bar->Set(
                std::min(progress, bar->value() + engine::Time::unscaledDeltaTime() / LerpDuration),
                false);
    }
    if (!_operation->isDone()) return;
    if (_operation->failed()) {
        _operation.reset();
        engine::Log::Error("The level \"" + _levelName + "\" could not be loaded");
        ProjectUtils::LoadMainMenu();
        return;
    }
    // The level's first frame runs with the loader still shown.
    if (!_skipped) {
        _skipped = true;
        return;
    }
    _operation.reset();
    MergeIntoLevel();
}

void LoadingScreen::MergeIntoLevel() {
    if (engine::GameObject* root = Root.get()) {
        root->SetActive(false);
        engine::Destroy(root);
    }
    engine::SceneManager& scenes = engine::World::Current()->scenes();
    engine::Scene* loader = scenes.GetSceneByName(_loaderScene);
    engine::Scene* level = scenes.GetSceneByName(_levelName);
    if (loader && level && loader != level) scenes.MergeScenes(*loader, *level);
}

}  // namespace Skivra::UI
