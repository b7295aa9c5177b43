#pragma once

#include <memory>
#include <string>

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

private:
    void MergeIntoLevel();

    std::shared_ptr<const engine::AsyncOperation> _operation;
    bool _skipped = false;
    std::string _loaderScene;

    static inline std::string _levelName;
    static inline std::shared_ptr<const engine::AsyncOperation> _loaderOperation;
    static inline engine::Handle<LoadingScreen> _loading;
};

}  // namespace Skivra::UI
