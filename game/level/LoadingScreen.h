#pragma once

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AsyncOperation;
class UIProgressBar;
}  // namespace engine

namespace Skivra::UI {

// The loader scene's component: it loads the level next to the loader, moves its bar after
// the load's progress, and once the level is in place (one finished frame later) takes its
// picture away and merges the loader scene into the level.
// Before the load starts, the sprites the level names are decoded on workers while the loader
// keeps drawing, so the frame that builds the level does not wait on the disk for them. In a
// run of fixed frames the load starts at once as ever (its sprites still decoding on the
// workers), so such a run takes the same frames whether or not they are ready.
class LoadingScreen : public engine::Component {
public:
    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::UIProgressBar> ProgressBar;
    // How long the bar takes to slide over its whole length (real time).
    float LerpDuration = 0.25f;

    static void Register();

    // Remembers the level and replaces every scene with "Loader".
    static void Load(std::string levelName);
    static const std::string& LevelName() { return _levelName; }
    // From Load until the level is merged (or failed to load).
    static bool IsLoading();

    void Start() override;
    void Update() override;

    // The sprites a scene may ask for: those named by a string in the scene, in `alsoNamed`
    // or in a template one of them names (and so on, template by template), UI atlas names
    // included, and every sprite of a folder so named. Reads files only, so a worker may call
    // it.
    static std::vector<std::string> SpritePathsOf(std::string_view sceneName,
                                                  const std::vector<std::string>& alsoNamed = {});
    // What a level asks for beside its scene: the plane the player flies, in its skin.
    static std::vector<std::string> PlayerPlaneNames();

private:
    // Whether the level's sprites are decoded (starting their decoding once they are known).
    bool SpritesReady();
    void StartLoad();
    void MergeIntoLevel();

    std::future<std::vector<std::string>> _spritePaths;
    bool _prefetching = false;
    std::shared_ptr<const engine::AsyncOperation> _operation;
    bool _skipped = false;
    std::string _loaderScene;

    static inline std::string _levelName;
    static inline std::shared_ptr<const engine::AsyncOperation> _loaderOperation;
    static inline engine::Handle<LoadingScreen> _loading;
};

}  // namespace Skivra::UI
