#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

// A scene load in progress. progress runs from 0 to 1 over a few frames; isDone turns true in
// the frame the scene is in place (its objects awake, the scene-loaded signal sent).
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    // True if the scene could not be loaded (a log line said why); isDone is then true too.
    bool failed() const { return _failed; }

private:
    friend class SceneManager;
    std::string _name;
    LoadSceneMode _mode = LoadSceneMode::Single;
    int _step = 0;
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
    Json _json;                     // read, not yet built
    std::unique_ptr<Scene> _built;  // built, not yet awake
};

// Loads scenes by name from <asset dir>/scenes/<name>.json. Loads happen at a frame boundary:
// a load requested during a frame completes at the start of the next one.
//  - Single replaces every loaded scene; objects kept by DontDestroyOnLoad survive.
//  - LoadSceneAsync(Single) builds the scene over a few frames while the old ones keep
//    running, then replaces them; LoadSceneAsync(Additive) adds the scene beside the others.
// After a single load the new scene is active; an additive load leaves the active scene.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<const AsyncOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Moves every object of `source` into `destination`; `source` ceases to exist. If it was
    // the active scene, `destination` becomes active.
    void MergeScenes(Scene& source, Scene& destination);

    Scene& GetActiveScene() const { return *_active; }
    void SetActiveScene(Scene& scene);
    // Loaded scenes in load order (the persistent pseudo-scene is not among them).
    int sceneCount() const { return static_cast<int>(_scenes.size()); }
    Scene& GetSceneAt(int index) const { return *_scenes.at(static_cast<std::size_t>(index)); }
    Scene* GetSceneByName(std::string_view name) const;
    Scene& persistentScene() const { return *_persistent; }

    // Sent for every scene load, single and additive, once its objects are awake.
    Signal<Scene&, LoadSceneMode> sceneLoaded;

    // Loads a scene at once, outside the frame (start-up, tests, tools). False (and a log
    // line) if it does not exist or does not load; the loaded scenes are then unchanged.
    bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Reads and builds a scene as LoadSceneNow would, without loading it: nothing awakes and
    // the loaded scenes stay as they are (checkers and fuzzers). False, with the log line a
    // load would give, when it would not load.
    bool CheckScene(std::string_view name);
    // Loads a scene from JSON at once, under the given name. `file` names it in messages.
    bool LoadSceneFromJson(std::string name, const Json& json, LoadSceneMode mode,
                           std::string_view file = "scene");

    // Runs the requested loads: the frame calls this at its start.
    void ProcessPendingLoads();
    bool hasPendingLoads() const;

private:
    friend class World;
    std::unique_ptr<Scene> Build(const std::string& name, const Json& json, std::string_view file);
    std::unique_ptr<Scene> BuildFromFile(const std::string& name);
    void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);

    World& _world;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    struct Pending {
        std::string name;
        LoadSceneMode mode;
    };
    std::vector<Pending> _pending;
    std::vector<std::shared_ptr<AsyncOperation>> _async;
};

}  // namespace engine
