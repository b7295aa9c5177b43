#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

// How a scene is loaded. makeActive: the loaded scene becomes the active one the moment its
// objects exist (before their Awake), so whatever they create lands in it and the time since
// level load counts from it. A single load always makes its scene active.
struct LoadSceneParameters {
    LoadSceneMode mode = LoadSceneMode::Single;
    bool makeActive = false;

    LoadSceneParameters() = default;
    LoadSceneParameters(LoadSceneMode m, bool active = false)  // NOLINT: a mode alone converts
        : mode(m), makeActive(active) {}
};

namespace detail {
class SceneBuilder;
}  // namespace detail

// A scene file read and parsed (in the form an ordinary scene file holds), or why not.
struct SceneRead {
    std::optional<Json> json;
    std::string problem;
};

// Turns a scene file written in a compact form of the game's own into the JSON of an
// ordinary scene ({"objects": [...]}), or says why it cannot (the problem names the field).
// It runs on the reading thread, a worker thread for an asynchronous load, so it may use
// nothing but its arguments and constant tables.
using SceneExpander = std::function<SceneRead(std::string_view sceneName, const Json& file)>;

// A scene load in progress. progress runs from 0 to 1: the file is read and parsed on a
// worker thread, then the objects are built a slice per frame (the share built so far is the
// progress, up to 0.9), and in the last frame the scene is put in place at once (every object
// wakes in one batch, the scene-loaded signal is sent) and isDone turns true.
class AsyncOperation {
public:
    AsyncOperation();
    ~AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    const std::string& sceneName() const { return _name; }
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    // True if the scene could not be loaded (a log line said why); isDone is then true too.
    bool failed() const { return _failed; }

private:
    friend class SceneManager;
    std::string _name;
    LoadSceneParameters _params;
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
    std::future<SceneRead> _read;                    // the worker's read and parse
    Json _json;                                      // the parsed file while it is built
    std::unique_ptr<detail::SceneBuilder> _builder;  // the slices of building
};

// Loads scenes by name from <asset dir>/scenes/<name>.json. Loads happen at a frame boundary:
// a load requested during a frame completes at the start of the next one.
//  - Single replaces every loaded scene; objects kept by DontDestroyOnLoad survive.
//  - LoadSceneAsync(Single) builds the scene over a few frames while the old ones keep
//    running, then replaces them; LoadSceneAsync(Additive) adds the scene beside the others.
//    A frame builds at most asyncBuildBudget() objects of it, so a big scene spreads over
//    frames instead of stalling one.
// After a single load the new scene is active; an additive load leaves the active scene
// unless asked to make its scene active (LoadSceneParameters).
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void LoadScene(std::string_view name, LoadSceneParameters params = {});
    std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view name,
                                                         LoadSceneParameters params = {});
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
    bool LoadSceneNow(std::string_view name, LoadSceneParameters params = {});
    // Reads and builds a scene as LoadSceneNow would, without loading it: nothing awakes and
    // the loaded scenes stay as they are (checkers and fuzzers). False, with the log line a
    // load would give, when it would not load.
    bool CheckScene(std::string_view name);
    // Scenes are files of one folder, named by their file name without ".json": a name is
    // not empty, does not start with a dot or a space and holds no slash, backslash or
    // control character, so no name reaches a file outside that folder.
    static bool IsSceneName(std::string_view name);
    // Loads a scene from JSON at once, under the given name. `file` names it in messages.
    bool LoadSceneFromJson(std::string name, const Json& json, LoadSceneParameters params,
                           std::string_view file = "scene");

    // A scene file that is an object with a "format" member holding `format` is expanded by
    // `expand` when it is read. Register formats at start-up, before any scene loads; a
    // second registration of a format replaces the first.
    static void RegisterSceneFormat(std::string format, SceneExpander expand);
    // Reads and parses "scenes/<name>.json" and expands its format: what a load builds from.
    // Touches nothing but the file, so any thread may call it.
    static SceneRead ReadScene(std::string_view name);

    // Runs the requested loads: the frame calls this at its start.
    void ProcessPendingLoads();
    bool hasPendingLoads() const;

    // How many objects a frame builds of an asynchronous load (at least 1).
    int asyncBuildBudget() const { return _buildBudget; }
    void SetAsyncBuildBudget(int objectsPerFrame);
    // When set, a frame waits for the worker's read of an asynchronous load instead of
    // looking again next frame, so a load takes the same frames every run (headless runs).
    void SetWaitForReads(bool wait) { _waitForReads = wait; }

private:
    friend class World;
    void Activate(std::unique_ptr<Scene> scene, LoadSceneParameters params);
    // Builds a whole scene at once, in no scene yet; null (and a log line) when it does not.
    std::unique_ptr<Scene> BuildNow(std::string name, const Json& json, std::string_view file);
    // One frame's share of an asynchronous load; true when the operation has ended.
    bool Advance(AsyncOperation& op);
    // Ends every asynchronous load, waiting for the workers (the world is going).
    void AbandonLoads();

    World& _world;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    struct Pending {
        std::string name;
        LoadSceneParameters params;
    };
    std::vector<Pending> _pending;
    std::vector<std::shared_ptr<AsyncOperation>> _async;
    int _buildBudget = 1024;
    bool _waitForReads = false;
};

}  // namespace engine
