#include "engine/core/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>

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

std::map<std::string, SceneExpander, std::less<>>& SceneFormats() {
    static std::map<std::string, SceneExpander, std::less<>> formats;
    return formats;
}

// For a worker thread: the name is its own copy.
SceneRead ReadSceneJson(const std::string& name) {
    return SceneManager::ReadScene(name);
}

// The objects of an entry and all its children, as the file lists them.
std::size_t CountObjects(const Json& entry) {
    std::size_t n = 1;
    if (!entry.is_object()) return n;
    if (auto it = entry.find("children"); it != entry.end() && it->is_array())
        for (const Json& child : *it) n += CountObjects(child);
    return n;
}

// Share of an asynchronous load's progress the file read stands for; building takes the rest
// up to this much, and putting the scene in place ends it at 1.
constexpr float kReadShare = 0.1f;
constexpr float kBuiltShare = 0.9f;

}  // namespace

namespace detail {

// Builds a scene's objects from its JSON, a slice at a time. Nothing runs while it builds:
// the objects are in no scene until Finish hands the scene over.
class SceneBuilder {
public:
    // Null (and a log line) when the JSON is not a scene.
    static std::unique_ptr<SceneBuilder> Start(std::string name, const Json& json,
                                               std::string file) {
        const Json* objects = &json;
        if (json.is_object()) {
            for (const auto& [key, value] : json.items())
                if (key != "objects") {
                    Log::Error(file + ": unknown key " + QuoteText(key));
                    return nullptr;
                }
            auto it = json.find("objects");
            objects = it == json.end() ? &Empty() : &*it;
        }
        if (!objects->is_array()) {
            Log::Error(file + ": a scene is {\"objects\": [...]}");
            return nullptr;
        }
        return std::unique_ptr<SceneBuilder>(
            new SceneBuilder(std::move(name), *objects, std::move(file)));
    }

    // Builds whole top-level entries until `budget` objects were made in this call. False
    // when an entry does not build (the reader logged why).
    bool BuildSome(std::size_t budget) {
        const std::size_t start = _built.size();
        while (_next < _objects.size() && _built.size() - start < budget) {
            const Json& entry = _objects[_next];
            if (!_reader.ReadObject(entry, nullptr, _built)) return false;
            _entriesDone += CountObjects(entry);
            ++_next;
        }
        return true;
    }
    bool built() const { return _next >= _objects.size(); }
    // The share of the file's objects built so far.
    float fraction() const {
        return _entriesTotal ? static_cast<float>(_entriesDone) / _entriesTotal : 1.0f;
    }

    // Resolves the references and hands the objects over as a scene; null when a reference
    // does not resolve.
    std::unique_ptr<Scene> Finish() {
        if (!_reader.ResolveReferences(nullptr, _built)) return nullptr;
        auto scene = std::make_unique<Scene>(_name);
        scene->_objects = std::move(_built);
        return scene;
    }

private:
    SceneBuilder(std::string name, const Json& objects, std::string file)
        : _name(std::move(name)), _objects(objects), _reader(std::move(file), true) {
        for (const Json& entry : _objects) _entriesTotal += CountObjects(entry);
    }
    static const Json& Empty() {
        static const Json empty = Json::array();
        return empty;
    }

    std::string _name;
    const Json& _objects;  // owned by the caller or the operation
    ObjectReader _reader;
    std::vector<std::unique_ptr<GameObject>> _built;
    std::size_t _next = 0;
    std::size_t _entriesDone = 0;
    std::size_t _entriesTotal = 0;
};

}  // namespace detail

AsyncOperation::AsyncOperation() = default;
AsyncOperation::~AsyncOperation() = default;

SceneManager::SceneManager(World& world)
    : _world(world), _persistent(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    _scenes.push_back(std::make_unique<Scene>("Untitled"));
    _active = _scenes.back().get();
}

SceneManager::~SceneManager() {
    AbandonLoads();
}

void SceneManager::LoadScene(std::string_view name, LoadSceneParameters params) {
    _pending.push_back({std::string(name), params});
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                                   LoadSceneParameters params) {
    auto op = std::make_shared<AsyncOperation>();
    op->_name = std::string(name);
    op->_params = params;
    // The read starts at once, so it has the rest of this frame to itself.
    op->_read = std::async(std::launch::async, ReadSceneJson, op->_name);
    _async.push_back(op);
    return op;
}

void SceneManager::SetAsyncBuildBudget(int objectsPerFrame) {
    _buildBudget = std::max(1, objectsPerFrame);
}

bool SceneManager::hasPendingLoads() const {
    return !_pending.empty() || !_async.empty();
}

void SceneManager::ProcessPendingLoads() {
    std::vector<Pending> pending = std::move(_pending);
    _pending.clear();
    for (const Pending& p : pending) LoadSceneNow(p.name, p.params);

    // A copy: activating a scene runs Awake, which may start more loads.
    std::vector<std::shared_ptr<AsyncOperation>> ops = _async;
    for (const auto& op : ops) {
        if (op->_done) continue;
        if (Advance(*op)) {
            op->_done = true;
            std::erase(_async, op);
        }
    }
}

bool SceneManager::Advance(AsyncOperation& op) {
    if (!op._builder) {
        // The read: waited for in step with the frames, or looked at again next frame.
        if (!_waitForReads &&
            op._read.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        SceneRead read = op._read.get();
        if (!read.json) {
            Log::Error(read.problem);
            op._failed = true;
            return true;
        }
        // The JSON lives in the operation's read result until the scene is built.
        op._json = std::move(*read.json);
        op._builder = detail::SceneBuilder::Start(op._name, op._json, SceneFile(op._name));
        if (!op._builder) {
            op._failed = true;
            return true;
        }
        op._progress = kReadShare;
    }
    if (!op._builder->built()) {
        if (!op._builder->BuildSome(static_cast<std::size_t>(_buildBudget))) {
            op._failed = true;
            return true;
        }
        op._progress = kReadShare + (kBuiltShare - kReadShare) * op._builder->fraction();
        return false;  // the scene goes in place in a frame of its own
    }
    std::unique_ptr<Scene> scene = op._builder->Finish();
    op._builder.reset();
    op._json = Json();
    if (!scene) {
        op._failed = true;
        return true;
    }
    Activate(std::move(scene), op._params);
    op._progress = 1;
    return true;
}

void SceneManager::AbandonLoads() {
    for (const auto& op : _async) {
        if (op->_read.valid()) op->_read.wait();
        op->_builder.reset();
        op->_failed = true;
        op->_done = true;
    }
    _async.clear();
}

bool SceneManager::IsSceneName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.front() == ' ') return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
}

void SceneManager::RegisterSceneFormat(std::string format, SceneExpander expand) {
    SceneFormats()[std::move(format)] = std::move(expand);
}

SceneRead SceneManager::ReadScene(std::string_view name) {
    if (!IsSceneName(name))
        return {std::nullopt, "Scene \"" + std::string(name) +
                                  "\" couldn't be loaded: a scene name is a name, not a path"};
    const std::string file = SceneFile(name);
    const std::optional<std::string> text = Resources::ReadText(file);
    if (!text)
        return {std::nullopt,
                "Scene \"" + std::string(name) + "\" couldn't be loaded: there is no " + file};
    std::string problem;
    std::optional<Json> parsed = ParseJsonText<Json>(*text, Resources::MaxJsonDepth, &problem);
    if (!parsed) return {std::nullopt, file + ": not valid JSON: " + problem};
    Json& json = *parsed;
    const auto format = json.is_object() ? json.find("format") : json.end();
    if (format == json.end()) return {std::move(json), {}};
    if (!format->is_string()) return {std::nullopt, file + ": \"format\" must name a format"};
    const auto& formats = SceneFormats();
    const auto expander = formats.find(format->get<std::string>());
    if (expander == formats.end())
        return {std::nullopt, file + ": no scene format \"" + format->get<std::string>() + "\""};
    SceneRead expanded = expander->second(name, json);
    if (!expanded.json) expanded.problem = file + ": " + expanded.problem;
    return expanded;
}

bool SceneManager::LoadSceneNow(std::string_view name, LoadSceneParameters params) {
    SceneRead read = ReadSceneJson(std::string(name));
    if (!read.json) {
        Log::Error(read.problem);
        return false;
    }
    return LoadSceneFromJson(std::string(name), *read.json, params, SceneFile(name));
}

bool SceneManager::CheckScene(std::string_view name) {
    SceneRead read = ReadSceneJson(std::string(name));
    if (!read.json) {
        Log::Error(read.problem);
        return false;
    }
    return BuildNow(std::string(name), *read.json, SceneFile(name)) != nullptr;
}

bool SceneManager::LoadSceneFromJson(std::string name, const Json& json, LoadSceneParameters params,
                                     std::string_view file) {
    std::unique_ptr<Scene> scene = BuildNow(std::move(name), json, file);
    if (!scene) return false;
    Activate(std::move(scene), params);
    return true;
}

std::unique_ptr<Scene> SceneManager::BuildNow(std::string name, const Json& json,
                                              std::string_view file) {
    std::unique_ptr<detail::SceneBuilder> builder =
        detail::SceneBuilder::Start(std::move(name), json, std::string(file));
    if (!builder || !builder->BuildSome(std::numeric_limits<std::size_t>::max())) return nullptr;
    return builder->Finish();
}

void SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneParameters params) {
    Scene* s = scene.get();
    if (params.mode == LoadSceneMode::Single) {
        // The old scenes go first (their OnDisable and OnDestroy run); kept objects stay.
        std::vector<std::unique_ptr<Scene>> old = std::move(_scenes);
        _scenes.clear();
        for (auto& o : old) _world.DestroyScene(*o);
    }
    _scenes.push_back(std::move(scene));
    if (params.mode == LoadSceneMode::Single || params.makeActive) {
        _active = s;
        _world.clock().levelLoadTime = _world.clock().time;
    }
    for (const auto& go : s->_objects) go->_scene = s;
    _world.ActivateObjects(s->GetRootGameObjects());
    sceneLoaded.Dispatch(*s, params.mode);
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
