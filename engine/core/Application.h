#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

// Frame-time figures of a run, for the headless report.
struct FrameStats {
    long frames = 0;
    double totalMs = 0;  // wall time spent inside frames
    double maxMs = 0;
    // One per frame, the latest kMaxSamples of them (a long windowed session must not grow
    // without end); percentiles are over these.
    static constexpr std::size_t kMaxSamples = 1 << 16;
    std::vector<float> samplesMs;

    void Add(double ms);

    double meanMs() const { return frames ? totalMs / static_cast<double>(frames) : 0; }
    double PercentileMs(double p) const;  // p in [0, 100]
};

// The loop. It owns the world and the modules' systems and runs frames in the order
// EngineSystem.h shows. A windowed run takes real time between frames and honours the
// target frame rate; a headless one advances exactly 1/60 s per frame and runs as fast as it
// can, so a run is a pure function of its seed and input.
class Application {
public:
    struct Settings {
        bool headless = true;
        double headlessFrameSeconds = 1.0 / 60;
    };

    Application();
    explicit Application(Settings settings);
    ~Application();  // Shutdown() if it has not run
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* Current();

    World& world() { return _world; }
    SceneManager& scenes() { return _world.scenes(); }
    bool headless() const { return _settings.headless; }

    // Adds a module's system; it is called after those added before it.
    template <class S, class... Args>
    S& AddSystem(Args&&... args) {
        static_assert(std::is_base_of_v<EngineSystem, S>);
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *system;
        _systems.push_back(std::move(system));
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        for (const auto& s : _systems)
            if (S* found = dynamic_cast<S*>(s.get())) return found;
        return nullptr;
    }

    // One frame by the application's clock (fixed when headless, real otherwise).
    void Frame();
    // One frame that took `realSeconds` (tests drive the clock this way).
    void Frame(double realSeconds);
    // Frames until Quit, or until `frames` frames or `seconds` of real time have passed
    // (whichever comes first; neither given: until Quit). Returns the frames run.
    long Run(std::optional<long> frames = std::nullopt,
             std::optional<double> seconds = std::nullopt);

    // Ends the run after the current frame.
    static void Quit();
    bool quitRequested() const { return _quitRequested; }
    // OnApplicationQuit to every awake component, then every system's Shutdown and every
    // scene destroyed. Runs once.
    void Shutdown();

    // The frame limiter of windowed runs (-1: as fast as possible). Headless runs ignore it.
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    static void SetRunInBackground(bool run);
    static bool runInBackground();

    const FrameStats& stats() const { return _stats; }
    // Figures the game adds to the headless report (outcome, kills, ...).
    Json& reportExtras() { return _reportExtras; }

private:
    void RunFrame(double realSeconds);
    void LimitFrameRate();

    Settings _settings;
    World _world;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    bool _quitRequested = false;
    bool _shutDown = false;
    int _targetFrameRate = -1;
    bool _runInBackground = false;
    FrameStats _stats;
    Json _reportExtras = Json::object();
    std::chrono::steady_clock::time_point _lastFrame;
    bool _started = false;
};

}  // namespace engine
