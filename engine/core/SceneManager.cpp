#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::string SceneFile(std::string_view name) {
    return "scenes/" + std::string(name) + ".json";
}

// Reads a scene file; logs why not and returns null JSON when it cannot.
std::optional<Json> ReadSceneJson(std::string_view name) {
    const std::string file = SceneFile(name);
    const std::optional<std::string> text = Resources::ReadText(file);
    if (!text) {
        Log::Error("Scene \"" + std::string(name) + "\" couldn't be loaded: there is no " + file);
        return std::nullopt;
    }
    std::string problem;
    std::optional<Json> json = ParseJsonText<Json>(*text, Resources::MaxJsonDepth, &problem);
    if (!json) Log::Error(file + ": not valid JSON: " + problem);
    return json;
}

}  // namespace

SceneManager::SceneManager(World& world)
    : _world(world), _persistent(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    _scenes.push_back(std::make_unique<Scene>("Untitled"));
    _active = _scenes.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    _pending.push_back({std::string(name), mode});
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                                   LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->_name = std::string(name);
    op->_mode = mode;
    _async.push_back(op);
    return op;
}

bool SceneManager::hasPendingLoads() const {
    return !_pending.empty() || !_async.empty();
}

void SceneManager::ProcessPendingLoads() {
    std::vector<Pending> pending = std::move(_pending);
    _pending.clear();
    for (const Pending& p : pending) LoadSceneNow(p.name, p.mode);

    // Each asynchronous load takes three frames: read, build, then wake up in place.
    std::vector<std::shared_ptr<AsyncOperation>> ops = _async;
    for (const auto& op : ops) {
        ++op->_step;
        if (op->_step == 1) {
            std::optional<Json> json = ReadSceneJson(op->_name);
            if (json) {
                op->_json = std::move(*json);
                op->_progress = 0.3f;
            } else {
                op->_failed = true;
            }
        } else if (op->_step == 2) {
            op->_built = Build(op->_name, op->_json, SceneFile(op->_name));
            op->_json = Json();
            if (op->_built)
                op->_progress = 0.9f;
            else
                op->_failed = true;
        } else {
            Activate(std::move(op->_built), op->_mode);
            op->_progress = 1;
            op->_done = true;
        }
        if (op->_failed) op->_done = true;
        if (op->_done) std::erase(_async, op);
    }
}

bool SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    std::unique_ptr<Scene> scene = BuildFromFile(std::string(name));
    if (!scene) return false;
    Activate(std::move(scene), mode);
    return true;
}

bool SceneManager::CheckScene(std::string_view name) {
    return BuildFromFile(std::string(name)) != nullptr;
}

bool SceneManager::LoadSceneFromJson(std::string name, const Json& json, LoadSceneMode mode,
                                     std::string_view file) {
    std::unique_ptr<Scene> scene = Build(name, json, file);
    if (!scene) return false;
    Activate(std::move(scene), mode);
    return true;
}

std::unique_ptr<Scene> SceneManager::BuildFromFile(const std::string& name) {
    std::optional<Json> json = ReadSceneJson(name);
    if (!json) return nullptr;
    return Build(name, *json, SceneFile(name));
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name, const Json& json,
                                           std::string_view file) {
    const Json* objects = &json;
    if (json.is_object()) {
        for (const auto& [key, value] : json.items())
            if (key != "objects") {
                Log::Error(std::string(file) + ": unknown key " + QuoteText(key));
                return nullptr;
            }
        auto it = json.find("objects");
        if (it == json.end()) {
            static const Json empty = Json::array();
            objects = &empty;
        } else {
            objects = &*it;
        }
    }
    if (!objects->is_array()) {
        Log::Error(std::string(file) + ": a scene is {\"objects\": [...]}");
        return nullptr;
    }
    detail::ObjectReader reader(std::string(file), true);
    std::vector<std::unique_ptr<GameObject>> built;
    for (const Json& entry : *objects)
        if (!reader.ReadObject(entry, nullptr, built)) return nullptr;
    if (!reader.ResolveReferences(nullptr, built)) return nullptr;
    auto scene = std::make_unique<Scene>(name);
    scene->_objects = std::move(built);
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    Scene* s = scene.get();
    if (mode == LoadSceneMode::Single) {
        // The old scenes go first (their OnDisable and OnDestroy run); kept objects stay.
        std::vector<std::unique_ptr<Scene>> old = std::move(_scenes);
        _scenes.clear();
        for (auto& o : old) _world.DestroyScene(*o);
        _scenes.push_back(std::move(scene));
        _active = s;
        _world.clock().levelLoadTime = _world.clock().time;
    } else {
        _scenes.push_back(std::move(scene));
    }
    for (const auto& go : s->_objects) go->_scene = s;
    _world.ActivateObjects(s->GetRootGameObjects());
    sceneLoaded.Dispatch(*s, mode);
}

void SceneManager::MergeScenes(Scene& source, Scene& destination) {
    auto find = [&](const Scene& s) {
        return std::find_if(_scenes.begin(), _scenes.end(),
                            [&](const auto& p) { return p.get() == &s; });
    };
    if (&source == &destination || find(source) == _scenes.end() ||
        find(destination) == _scenes.end()) {
        Log::Warning("Scenes \"" + source.name() + "\" and \"" + destination.name() +
                     "\" cannot be merged: both must be loaded and different");
        return;
    }
    for (GameObject* root : source.GetRootGameObjects()) _world.MoveToScene(*root, destination);
    if (_active == &source) _active = &destination;
    _scenes.erase(find(source));
}

void SceneManager::SetActiveScene(Scene& scene) {
    for (const auto& s : _scenes)
        if (s.get() == &scene) {
            _active = &scene;
            return;
        }
    Log::Warning("Scene \"" + scene.name() + "\" is not loaded, so it cannot be the active one");
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : _scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

}  // namespace engine
