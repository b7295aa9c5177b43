/*
 * Runs a scene on the engine without a window and turns the result into an exit code. The set-up
 * has a fixed order: component types and the data directory first, then the application and its
 * systems, then the scene, which can only be loaded once its types are registered. After the frame
 * loop the screenshot is saved while the application is still up, and the JSON report is put
 * together from the clock, the frame statistics and the application's own extras.
 */
#include "app/HeadlessRun.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Sandbox.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UITypes.h"
#include "game/data/DataTypes.h"

namespace skivra_app {

void RegisterComponents() {
    engine::RegisterSandboxComponents();
    Skivra::RegisterDataTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
}

int RunHeadless(const Options& options) {
    RegisterComponents();
    if (!options.DataDir.empty()) engine::DataDir::SetOverride(options.DataDir);
    // The generator takes 32 bits; a larger seed folds its halves together.
    if (options.Seed)
        engine::Random::InitState(
            static_cast<std::uint32_t>(*options.Seed ^ (*options.Seed >> 32)));

    engine::Application app;
    // Games-service and review answers arrive at the next frame's input poll.
    app.AddSystem<engine::PlatformSystem>();
    // Tweens move after the components' Update.
    app.AddSystem<engine::TweenSystem>();
    // Frames are drawn only for a screenshot (offscreen); otherwise the null device keeps the
    // screen size for cameras and visibility and draws nothing.
    const bool screenshot = !options.ScreenshotFile.empty();
    engine::RenderSettings render;
    render.backend = screenshot ? engine::RenderBackend::Offscreen : engine::RenderBackend::Null;
    auto& renderer = app.AddSystem<engine::RenderSystem>(render);
    // The last frame is kept only when a screenshot will be made from it after the loop.
    renderer.SetKeepLastFrame(screenshot);
    const std::string scene = options.Scene.empty() ? kStartScene : options.Scene;
    if (!app.scenes().LoadSceneNow(scene)) {
        std::fprintf(stderr, "skivra: scene \"%s\" couldn't be loaded\n", scene.c_str());
        return 1;
    }

    std::optional<double> seconds = options.Seconds;
    // The default applies only when both limits are missing: with --frames 100 alone, seconds
    // stays empty and the frame count is the limit.
    if (!options.Frames && !seconds) seconds = kDefaultHeadlessSeconds;
    // Changes to the system time don't move the steady clock. Starting it here leaves the loading
    // of the scene out of the wall time.
    const auto start = std::chrono::steady_clock::now();
    app.Run(options.Frames, seconds);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A copy, so the report below can use the clock's values after Shutdown.
    const engine::Clock clock = app.world().clock();
    const bool shotWritten = !screenshot || renderer.SaveScreenshot(options.ScreenshotFile);
    app.Shutdown();
    // A failed screenshot ends the run here, so no report is written in that case.
    if (!shotWritten) return 1;

    if (options.ReportFile.empty()) return 0;
    const engine::FrameStats& stats = app.stats();
    engine::Json report = engine::Json::object();
    report["scene"] = scene;
    report["frames"] = stats.frames;
    report["simulated_seconds"] = clock.unscaledTime;
    report["game_seconds"] = clock.time;
    report["fixed_steps"] = clock.fixedStepCount;
    if (options.Seed) report["seed"] = *options.Seed;
    report["quit_requested"] = app.quitRequested();
    report["wall_seconds"] = wall;
    report["frame_ms"] = {{"mean", stats.meanMs()},
                          {"p50", stats.PercentileMs(50)},
                          {"p95", stats.PercentileMs(95)},
                          {"max", stats.maxMs}};
    // The extras go in last: one that has the name of a key above, such as "frames", replaces that
    // value.
    for (const auto& [key, value] : app.reportExtras().items()) report[key] = value;

    const engine::FileResult written =
        engine::Files::WriteAllText(options.ReportFile, report.dump(2) + "\n");
    if (!written) {
        engine::Log::Error("The report could not be written: " + written.message);
        return 1;
    }
    return 0;
}

}  // namespace skivra_app
