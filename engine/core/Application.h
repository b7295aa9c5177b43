#pragma once

#include <array>
#include <chrono>
#include <cstdint>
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

// The parts of a frame, in the order they run (EngineSystem.h): each frame's time is split
// among them. The fixed-step parts add up over all of a frame's steps; routines count
// wherever they resume (after a fixed step, after Update, at the end of the frame).
enum class FramePhase : std::uint8_t {
    Input,             // the systems' PollInput
    Starts,            // scene loads, then Start of new components
    FixedUpdate,       // the components' FixedUpdate
    PhysicsStep,       // the systems' FixedStep
    Contacts,          // the systems' AfterFixedStep: contact hooks
    Update,            // the components' Update, then the destroys they delayed
    Routines,          // resumed routines
    AfterUpdate,       // the systems' AfterUpdate: animators, tweens
    LateUpdate,        // the components' LateUpdate
    AfterLateUpdate,   // the systems' AfterLateUpdate: particles, trails, visibility
    Render,            // the systems' Render: drawing the frame
    Present,           // the systems' Present: showing it (the window's swap or copy)
    Destroys,          // the frame's destroys
    EndFrame,          // the systems' EndFrame: audio mixing
    BackgroundWrites,  // the outcomes of background file writes (a headless run waits for them)
    Count
};
inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::Count);
// The phase's name in the report: "input", "physics_step", ...
const char* FramePhaseName(FramePhase phase);

// Times of one kind (a whole frame, or one phase of it), one sample per frame: the latest
// kMaxSamples of them, so a long windowed session does not grow without end; percentiles are
// over these.
struct TimeSeries {
    static constexpr std::size_t kMaxSamples = 1 << 16;
    long frames = 0;
    double totalMs = 0;
    double maxMs = 0;
    std::vector<float> samplesMs;

    void Add(double ms);
    double meanMs() const { return frames ? totalMs / static_cast<double>(frames) : 0; }
    double PercentileMs(double p) const;  // p in [0, 100]
};

// Frame-time figures of a run, for the headless report: whole frames, and each phase.
struct FrameStats : TimeSeries {
    // A whole frame, split by phase (milliseconds per phase, in FramePhase order).
    void Add(double ms, const std::array<double, kFramePhaseCount>& phaseMs = {});
    const TimeSeries& phase(FramePhase p) const { return _phases[static_cast<std::size_t>(p)]; }

private:
    std::array<TimeSeries, kFramePhaseCount> _phases;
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
        // A window that steps like a headless run: every frame advances headlessFrameSeconds
        // and waits for its file reads and writes, so a scripted run in a window repeats
        // exactly (it still keeps to the target frame rate).
        bool fixedFrames = false;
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
    // Frames of a fixed length: headless, or a window set to step like one.
    bool fixedFrames() const { return _settings.headless || _settings.fixedFrames; }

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
