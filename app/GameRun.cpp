#include "app/GameRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/CampaignPilot.h"
#include "app/Interrupt.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/host/DataLocations.h"
#include "engine/host/EngineSystems.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Window.h"
#include "game/GameTypes.h"
#include "game/data/SaveData.h"
#include "game/data/UserSettings.h"
#include "game/input/AirplaneController.h"
#include "game/input/InputProfileCommands.h"
#include "game/level/GameMaster.h"
#include "game/level/ProjectUtils.h"
#include "game/plane/Accelerator.h"
#include "game/plane/Airplane.h"
#include "game/ui/Localizer.h"
#include "samples/Sandbox.h"

namespace skivra_app {
namespace {

// Decibels below full scale, rounded to a tenth; -120 for silence.
double Dbfs(double level) {
    return level > 1e-6 ? std::round(200 * std::log10(level)) / 10 : -120.0;
}

// The parts of the mix the audio report reads apart, by the clips' paths: the engine hum of
// every class, the player's gun, the enemies' guns, bomb whistles, blasts, the interface, the
// level-end jingles and the tracks.
const std::vector<std::string> kMeterBuses = {"Effects/Engine",     "Effects/MachineGun",
                                              "Effects/EnemyRifle", "Effects/Flak",
                                              "Effects/TankShell",  "Effects/BombWhistle",
                                              "Effects/Explosion",  "UI/",
                                              "Music/Jingles/",     "Music/"};

// The loudness of a run of seconds, each and over all of them.
engine::Json MeterReport(const std::vector<engine::AudioSystem::MeterWindow>& windows) {
    engine::Json seconds = engine::Json::array();
    double squares = 0, samples = 0;
    float peak = 0;
    for (const engine::AudioSystem::MeterWindow& w : windows) {
        seconds.push_back({{"peak_dbfs", Dbfs(w.peak)},
                           {"rms_dbfs", Dbfs(w.rms())},
                           {"crossings", std::lround(w.crossingsPerSecond())}});
        squares += w.squares;
        samples += static_cast<double>(w.samples);
        peak = std::max(peak, w.peak);
    }
    return {{"peak_dbfs", Dbfs(peak)},
            {"rms_dbfs", Dbfs(samples > 0 ? std::sqrt(squares / samples) : 0)},
            {"seconds", std::move(seconds)}};
}

// With the audio meter on: how far into its boost the player's plane was in each second of
// the run (0 to 1, the mean over the second's frames), to read the engine hum against.
class BoostMeter final : public engine::EngineSystem {
public:
    void EndFrame() override {
        const auto second = static_cast<std::size_t>(engine::Time::unscaledTime());
        if (_seconds.size() <= second) _seconds.resize(second + 1);
        float boost = 0;
        if (const Skivra::Airplane* plane = Skivra::GameMaster::Plane())
            if (const Skivra::Accelerator* a = plane->GetAccelerator(); a && a->CurveDuration > 0)
                boost = a->Progress() / a->CurveDuration;
        _seconds[second].first += boost;
        ++_seconds[second].second;
    }
    engine::Json Report() const {
        engine::Json out = engine::Json::array();
        for (const auto& [sum, frames] : _seconds)
            out.push_back(frames > 0 ? std::round(100 * sum / frames) / 100 : 0.0);
        return out;
    }

private:
    std::vector<std::pair<double, int>> _seconds;  // boost summed over frames, frames
};

// The loudness of what the null device played, second by second and over the whole run, for
// the whole mix and for each of its buses, with the plane's boost beside it.
engine::Json AudioReport(const engine::AudioSystem& audio, const BoostMeter* boost) {
    engine::Json report = MeterReport(audio.meterWindows());
    engine::Json buses = engine::Json::object();
    for (const engine::AudioSystem::MeterBus& bus : audio.meterBuses())
        buses[bus.prefix] = MeterReport(bus.windows);
    report["buses"] = std::move(buses);
    if (boost) report["boost"] = boost->Report();
    return report;
}

engine::Json MakeReport(const Options& options, RunMode mode, const RunOutcome& outcome,
                        std::uint32_t seed, engine::Application& app) {
    const engine::FrameStats& stats = app.stats();
    const engine::Clock& clock = app.world().clock();
    engine::Json report = engine::Json::object();
    report["scene"] = outcome.scene;
    report["headless"] = mode == RunMode::Headless;
    report["frames"] = stats.frames;
    report["simulated_seconds"] = clock.unscaledTime;
    report["game_seconds"] = clock.time;
    report["fixed_steps"] = clock.fixedStepCount;
    report["seed"] = seed;
    if (!options.InputFile.empty()) report["input"] = options.InputFile;
    report["quit_requested"] = app.quitRequested();
    report["wall_seconds"] = outcome.wallSeconds;
    // Who drew the frames: "opengl" (or another accelerated renderer), "raster" (ours: a window
    // without a GPU, or offscreen for a screenshot) or "null" (headless, nothing drawn).
    if (engine::RenderSystem* render = app.GetSystem<engine::RenderSystem>())
        report["renderer"] = render->device().driverName();
    report["frame_ms"] = {{"mean", stats.meanMs()},
                          {"p50", stats.PercentileMs(50)},
                          {"p95", stats.PercentileMs(95)},
                          {"max", stats.maxMs}};
    // Where the frames went, part by part of the frame, in the order they run.
    engine::Json phases = engine::Json::object();
    for (std::size_t i = 0; i < engine::kFramePhaseCount; ++i) {
        const auto phase = static_cast<engine::FramePhase>(i);
        const engine::TimeSeries& times = stats.phase(phase);
        phases[engine::FramePhaseName(phase)] = {{"mean", times.meanMs()},
                                                 {"p50", times.PercentileMs(50)},
                                                 {"p95", times.PercentileMs(95)},
                                                 {"max", times.maxMs}};
    }
    report["frame_ms"]["phases"] = std::move(phases);
    if (const engine::AudioSystem* audio = app.GetSystem<engine::AudioSystem>();
        audio && audio->metering())
        report["audio"] = AudioReport(*audio, app.GetSystem<BoostMeter>());
    for (const auto& [key, value] : app.reportExtras().items()) report[key] = value;
    return report;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads templates and scenes from --extra-assets first, for the length of one run.
class ExtraAssets {
public:
    explicit ExtraAssets(const std::string& dir) : _active(!dir.empty()) {
        if (!_active) return;
        engine::Resources::Clear();
        _previous = engine::Resources::SetReader([dir](const std::string& relativePath) {
            if (auto text = ReadText(std::filesystem::path(dir) / relativePath)) return text;
            return ReadText(std::filesystem::path(engine::Resources::assetDir()) / relativePath);
        });
    }
    ~ExtraAssets() {
        if (!_active) return;
        engine::Resources::SetReader(std::move(_previous));
        engine::Resources::Clear();
    }
    ExtraAssets(const ExtraAssets&) = delete;
    ExtraAssets& operator=(const ExtraAssets&) = delete;

private:
    bool _active;
    engine::Resources::Reader _previous;
};

// Ends the run at the end of the frame in which SIGINT or SIGTERM arrived.
class EndOnInterrupt final : public engine::EngineSystem {
public:
    void EndFrame() override {
        if (InterruptSignal()) engine::Application::Quit();
    }
};

// Keeps a picture of the frame every `every` seconds of the run's clock, named after the
// frame: "shot.png" -> "shot-000123.png".
class PicturesEvery final : public engine::EngineSystem {
public:
    PicturesEvery(engine::Application& app, const engine::RenderSystem& render,
                  const std::string& file, double every)
        : _app(app), _render(render), _stem(file.substr(0, file.size() - 4)), _every(every) {}

    // Whether this frame's picture is taken (at its end): on a grid of the clock (0, S, 2S,
    // ...), not from each picture, so they do not drift.
    bool Due() const { return _app.world().clock().unscaledTime + 1e-9 >= _next; }

    void EndFrame() override {
        if (!Due()) return;
        const double now = _app.world().clock().unscaledTime;
        while (_next <= now + 1e-9) _next += _every;
        char frame[16];
        std::snprintf(frame, sizeof frame, "%06ld", engine::Time::frameCount());
        _render.SaveScreenshot(_stem + "-" + frame + ".png");
    }

private:
    engine::Application& _app;
    const engine::RenderSystem& _render;
    std::string _stem;
    double _every;
    double _next = 0;
};

// A level starts as the campaign map starts it: through the loader, which merges into it.
bool StartScene(engine::Application& app, const std::string& scene) {
    if (scene.find("Level") == std::string::npos) return app.scenes().LoadSceneNow(scene);
    if (!engine::Resources::ReadText("scenes/" + scene + ".json")) {
        engine::Log::Error("No scene named \"" + scene + "\"");
        return false;
    }
    Skivra::ProjectUtils::LoadLevel(scene);
    return true;
}

}  // namespace

std::uint32_t PrepareRun(const Options& options) {
    Skivra::RegisterGameTypes();
    samples::RegisterSandboxTypes();
    engine::UseDataLocations(engine::FindDataLocations(engine::RunningExecutable()),
                             options.Assets);
    if (!options.DataDir.empty()) {
        engine::DataDir::SetOverride(options.DataDir);
        // Both read their files from the data directory on first use: start them afresh.
        engine::Prefs::Reload();
        Skivra::SaveData::Reload();
        UserSettings::Instance() = UserSettings::Load();
        engine::Platform::Answers().Clear();
        engine::Platform::SetGames(nullptr);
    }
    const std::uint32_t seed = options.Seed ? *options.Seed : std::random_device{}();
    engine::Random::InitState(seed);
    // Nothing is held when a run starts, whatever an earlier run in this process left.
    engine::Input::Reset();
    Skivra::AirplaneController::UseTouchControls =
        options.Touch || Skivra::AirplaneController::TouchBuild;
    Skivra::AirplaneController::UseAutopilot = options.Autopilot;
    // The main menu publishes the key profile of the input mode when it starts; a run that
    // starts in a level has skipped it, so the run does it first (again, harmlessly, for the
    // menu).
    BrimoLib::Commands::InitializeGamepadInputProfileCommand().Execute();
    BrimoLib::Commands::InitializeKeyboardInputProfileCommand().Execute();
    BrimoLib::Commands::ProvideInputProfileCommand(UserSettings::Instance().InputMode).Execute();
    // The same goes for the language of the settings file.
    Localizer::Initialize();
    return seed;
}

std::string DataDirProblem() {
    const std::string problem = engine::DataDir::WriteProblem();
    if (problem.empty()) return {};
    return "Progress cannot be saved: the data folder " + engine::DataDir::Path().string() +
           " cannot be written (" + problem + ")";
}

RunOutcome RunGame(const Options& options, RunMode mode, const RunInspector& afterLastFrame) {
    RunOutcome outcome;
    outcome.scene = options.Scene.empty() ? kDefaultScene : options.Scene;
    const std::uint32_t seed = PrepareRun(options);
    const ExtraAssets extraAssets(options.ExtraAssets);
    const bool windowed = mode == RunMode::Windowed;
    const bool screenshot = !options.ScreenshotFile.empty();
    // A headless run that could not keep its progress would pass for a good one: it stops.
    const std::string dataProblem = DataDirProblem();
    if (!dataProblem.empty()) std::fprintf(stderr, "skivra: %s\n", dataProblem.c_str());
    if (!dataProblem.empty() && !windowed) {
        outcome.exitCode = 1;
        return outcome;
    }

    engine::Application::Settings settings;
    settings.headless = !windowed;
    settings.fixedFrames = options.FixedFrames;
    engine::Application app(settings);
    engine::HostSettings host;
    host.window = windowed;
    // Headless frames are drawn only for a screenshot; otherwise the null device keeps the
    // screen size for cameras and visibility and draws nothing.
    host.offscreen = !windowed && screenshot;
    host.inputScript = options.InputFile;
    host.width = options.Width;
    host.height = options.Height;
    host.windowDrawing = options.Drawing;
    host.windowIcon = engine::SpriteLibrary::Shared().root() / kWindowIconSprite;
    host.rememberWindow = true;
    const engine::EngineSystems systems = engine::AddEngineSystems(app, host);
    if (options.AudioMeter && systems.audio) {
        systems.audio->SetMetering(true);
        systems.audio->SetMeterBuses(kMeterBuses);
        app.AddSystem<BoostMeter>();
    }
    if (windowed && !systems.hasWindow) {
        outcome.noWindow = true;
        outcome.exitCode = 1;
        return outcome;
    }
    if (!systems.inputReady) {
        std::fprintf(stderr, "skivra: the input script \"%s\" couldn't be used\n",
                     options.InputFile.c_str());
        outcome.exitCode = 1;
        return outcome;
    }
    systems.render->SetKeepLastFrame(screenshot);
    if (windowed) engine::Application::SetTargetFrameRate(kWindowedFrameRate);
    // The player keeps playing, but knows from the start that nothing will be kept.
    if (!dataProblem.empty() && systems.render->window())
        systems.render->window()->ShowWarning(dataProblem);
    app.AddSystem<EndOnInterrupt>();
    const PicturesEvery* pictures =
        options.ScreenshotEvery
            ? &app.AddSystem<PicturesEvery>(app, *systems.render, options.ScreenshotFile,
                                            *options.ScreenshotEvery)
            : nullptr;

    if (options.CampaignLastLevel)
        app.AddSystem<CampaignPilot>(*options.CampaignLastLevel, options.CampaignTries);

    std::string failure;
    if (!StartScene(app, outcome.scene)) {
        failure = "scene \"" + outcome.scene + "\" couldn't be loaded";
        std::fprintf(stderr, "skivra: %s\n", failure.c_str());
        outcome.exitCode = 1;
    }

    std::optional<double> seconds = options.Seconds;
    if (!windowed && !options.Frames && !seconds)
        seconds = options.CampaignLastLevel ? kCampaignHeadlessSeconds : kDefaultHeadlessSeconds;
    if (InterruptSignal()) engine::Application::Quit();
    const engine::Clock& clock = app.world().clock();
    // Offscreen, only the frames pictures are taken of are drawn in pixels: the run's last
    // (when a limit ends it with this frame, or the game has asked to quit) and those of
    // --screenshot-every.
    if (host.offscreen && !options.DrawEveryFrame) {
        const double startClock = clock.unscaledTime;
        systems.render->DrawPixelsOnlyWhen([&app, &clock, &options, seconds, startClock, pictures] {
            const bool last = app.quitRequested() ||
                              (options.Frames && app.stats().frames + 1 >= *options.Frames) ||
                              (seconds && clock.unscaledTime - startClock + 1e-9 >= *seconds);
            return last || (pictures && pictures->Due());
        });
    }
    const auto start = std::chrono::steady_clock::now();
    if (failure.empty()) outcome.frames = app.Run(options.Frames, seconds);
    // Asked to quit after the drawing of its last frame (an interrupt at the frame's end): the
    // picture is of the world as that frame left it.
    if (host.offscreen && outcome.frames > 0 &&
        systems.render->lastDrawnFrame() != clock.frameCount)
        systems.render->DrawFrame();
    if (afterLastFrame) afterLastFrame(app);
    outcome.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.clockSeconds = clock.unscaledTime;
    const bool shotWritten =
        !failure.empty() || !screenshot || systems.render->SaveScreenshot(options.ScreenshotFile);
    app.Shutdown();
    if (!shotWritten) outcome.exitCode = 1;
    if (const int signal = InterruptSignal()) outcome.exitCode = 128 + signal;

    if (options.ReportFile.empty()) return outcome;
    engine::Json report = MakeReport(options, mode, outcome, seed, app);
    if (!failure.empty()) report["failure"] = failure;
    if (const int signal = InterruptSignal()) report["interrupted_by"] = InterruptName(signal);
    const engine::FileResult written =
        engine::Files::WriteAllText(options.ReportFile, report.dump(2) + "\n");
    if (!written) {
        engine::Log::Error("The report could not be written: " + written.message);
        outcome.exitCode = 1;
    }
    return outcome;
}

}  // namespace skivra_app
