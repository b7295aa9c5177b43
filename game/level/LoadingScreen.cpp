/*
 * Carries the game from one scene to a level through an intermediate loader scene. Load stores the
 * level's name and requests the loader; once there, Start gathers the sprites the level and the
 * player's plane will need, and Update waits for them, loads the level additively, moves the bar
 * and finally merges the loader into the level. The gatherer finds sprites by trying the strings
 * in the scene's JSON as sprite keys, atlas paths and template names. The stages run in order,
 * with _prefetching and then _operation marking the current one.
 */
#include "game/level/LoadingScreen.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "game/data/SaveData.h"
#include "game/foundation/Enum.h"
#include "game/level/ProjectUtils.h"
#include "game/plane/SkinHelper.h"

namespace Skivra::UI {

namespace {

namespace fs = std::filesystem;

// Walks a scene and the templates it names for the sprites they name.
class SpriteGatherer {
public:
    explicit SpriteGatherer(const engine::SpriteLibrary& library) : _library(library) {}

    // Depth counts nesting within one document and stops the recursion at the JSON limit. For an
    // object the loop visits the values, so member names are not tried as paths.
    void Walk(const engine::Json& json, int depth = 0) {
        if (depth > engine::Resources::MaxJsonDepth) return;
        if (json.is_string()) {
            Consider(json.get_ref<const std::string&>());
        } else if (json.is_structured()) {
            for (const engine::Json& item : json) Walk(item, depth + 1);
        }
    }

    std::vector<std::string> paths;

private:
    // A string carries no sign of what it names, so it is tried as a sprite, as an atlas and as a
    // template. Each template key enters _templates before its file is read, so templates that
    // name each other end the walk instead of looping.
    void Consider(const std::string& text) {
        if (text.empty() || text.size() > 256) return;
        const std::string key = _library.Key(text);
        AddSprites(key);
        AddSprites(_library.Key(engine::UISprite::AtlasPath(text)));
        if (key.empty() || !engine::AssetFolder::IsInside(key) || !_templates.insert(key).second)
            return;
        const std::optional<std::string> file =
            engine::Resources::ReadText("resources/" + key + ".json");
        if (!file) return;
        // Parsing without exceptions turns malformed text into a discarded value, and that
        // template is skipped while the gathering goes on.
        const engine::Json json = engine::Json::parse(*file, nullptr, false);
        if (!json.is_discarded()) Walk(json);
    }

    void AddSprites(const std::string& key) {
        if (key.empty() || !engine::AssetFolder::IsInside(key) || !_sprites.insert(key).second)
            return;
        std::error_code error;
        // A key can name one sprite file or a folder, and a folder adds the keys inside it.
        if (fs::is_regular_file(_library.FileOf(key), error)) {
            paths.push_back(key);
        } else if (fs::is_directory(_library.root() / key, error)) {
            for (std::string& inside : _library.KeysIn(key)) paths.push_back(std::move(inside));
        }
    }

    const engine::SpriteLibrary& _library;
    std::set<std::string> _sprites;
    std::set<std::string> _templates;
};

}  // namespace

std::vector<std::string> LoadingScreen::SpritePathsOf(std::string_view sceneName,
                                                      const std::vector<std::string>& alsoNamed) {
    const engine::SceneRead read = engine::SceneManager::ReadScene(sceneName);
    // An unreadable scene yields no paths, not even for alsoNamed. The level load still follows,
    // and Update handles its failure.
    if (!read.json) return {};
    SpriteGatherer gatherer(engine::SpriteLibrary::Shared());
    gatherer.Walk(*read.json);
    for (const std::string& name : alsoNamed) gatherer.Walk(engine::Json(name));
    // The explicit move is needed because a member of a local is not moved implicitly on return.
    return std::move(gatherer.paths);
}

std::vector<std::string> LoadingScreen::PlayerPlaneNames() {
    const SaveData& save = SaveData::Instance();
    return {
        "Planes/" + std::string(BrimoLib::Extensions::Enum<PlaneType>::Name(save.SelectedPlane)),
        SkinHelper::ActiveSkinPath(), SkinHelper::PropellerPath(save.SelectedPlane, false, 0),
        SkinHelper::PropellerPath(save.SelectedPlane, true, save.PlaneSkinIdx)};
}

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
    // The loader's own load counts as loading too, which covers the time before a screen exists to
    // ask.
    if (_loaderOperation && !_loaderOperation->isDone()) return true;
    const LoadingScreen* screen = _loading.get();
    return screen && (screen->_operation || screen->_prefetching);
}

void LoadingScreen::Start() {
    _loading = this;
    _loaderScene = gameObject().scene()->name();
    if (auto* bar = ProgressBar.get()) bar->Set(0, false);
    const engine::Application* app = engine::Application::Current();
    // With fixed frames the gathering runs inline and the load begins within Start, so its first
    // frame does not depend on a worker thread's timing.
    if (app && app->fixedFrames()) {
        engine::SpriteLibrary::Shared().Prefetch(SpritePathsOf(_levelName, PlayerPlaneNames()));
        StartLoad();
        return;
    }
    // The captures are evaluated here, on the calling thread, so the worker uses its own copies
    // and does not read the save data.
    _spritePaths = std::async(std::launch::async, [level = _levelName, plane = PlayerPlaneNames()] {
        return SpritePathsOf(level, plane);
    });
    _prefetching = true;
}

bool LoadingScreen::SpritesReady() {
    if (_spritePaths.valid()) {
        if (_spritePaths.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        // get() leaves the future invalid, so the paths are handed over once and later calls only
        // check whether prefetching has finished.
        engine::SpriteLibrary::Shared().Prefetch(_spritePaths.get());
    }
    return !engine::SpriteLibrary::Shared().prefetching();
}

void LoadingScreen::StartLoad() {
    _operation = engine::World::Current()->scenes().LoadSceneAsync(
        _levelName, {engine::LoadSceneMode::Additive, true});
}

void LoadingScreen::Update() {
    if (_prefetching) {
        if (!SpritesReady()) return;
        _prefetching = false;
        StartLoad();
    }
    if (!_operation) return;
    if (auto* bar = ProgressBar.get()) {
        const float progress = _operation->progress();
        // The bar only moves forward, by at most delta / LerpDuration a frame. With LerpDuration
        // 0.5 and a 0.02 s frame the step is 0.04, so a bar at 0.40 with progress 0.90 goes to
        // 0.44.
        if (bar->value() < progress)
            bar->Set(
                std::min(progress, bar->value() + engine::Time::unscaledDeltaTime() / LerpDuration),
                false);
    }
    if (!_operation->isDone()) return;
    if (_operation->failed()) {
        // Cleared first so that later updates return early and neither log the error nor request
        // the menu again.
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
    // Merging needs both scenes present and distinct, since a scene cannot be merged into itself.
    if (loader && level && loader != level) scenes.MergeScenes(*loader, *level);
}

}  // namespace Skivra::UI
