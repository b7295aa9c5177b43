/*
 * Runs a scene in a window, with the same component types and engine systems as the headless run.
 * The window is opened as the render system is added, so the check right after it ends a failed
 * start before a scene is loaded.
 */
#include "app/WindowedRun.h"

#include <cstdio>

#include "app/HeadlessRun.h"
#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"

namespace skivra_app {

int RunWindowed(const Options& options) {
    RegisterComponents();
    if (!options.DataDir.empty()) engine::DataDir::SetOverride(options.DataDir);

    engine::Application::Settings settings;
    settings.headless = false;
    engine::Application app(settings);
    // Games-service and review answers arrive at the next frame's input poll.
    app.AddSystem<engine::PlatformSystem>();
    // Tweens move after the components' Update.
    app.AddSystem<engine::TweenSystem>();
    engine::RenderSettings render;
    render.backend = engine::RenderBackend::Window;
    auto& renderer = app.AddSystem<engine::RenderSystem>(render);
    if (!renderer.window()) {
        std::fputs("skivra: no window could be opened\n", stderr);
        return 1;
    }
    renderer.SetKeepLastFrame(!options.ScreenshotFile.empty());

    const std::string scene = options.Scene.empty() ? kStartScene : options.Scene;
    if (!app.scenes().LoadSceneNow(scene)) {
        std::fprintf(stderr, "skivra: scene \"%s\" couldn't be loaded\n", scene.c_str());
        return 1;
    }
    // Without --frames and --seconds both limits are empty; unlike the headless run, no default
    // takes their place.
    app.Run(options.Frames, options.Seconds);
    // Without a file name this is true and nothing is saved. The picture is taken before Shutdown,
    // while the renderer is still up.
    const bool shotWritten =
        options.ScreenshotFile.empty() || renderer.SaveScreenshot(options.ScreenshotFile);
    app.Shutdown();
    return shotWritten ? 0 : 1;
}

}  // namespace skivra_app
