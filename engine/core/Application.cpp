/*
 * Runs the game frame by frame and times it. Frame settles how much time passes, RunFrame takes
 * the world and the systems through the phases in a fixed order, and a PhaseClock charges each
 * stretch to a phase before the figures go into the statistics. Run repeats Frame until a quit
 * request or a limit. The static functions reach the application through one shared pointer, which
 * the newest application takes over. Shutdown does its work once, at the latest from the
 * destructor.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/BackgroundWriter.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Application* current = nullptr;
}

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "input";
        case FramePhase::Starts:
            return "starts";
        case FramePhase::FixedUpdate:
            return "fixed_update";
        case FramePhase::PhysicsStep:
            return "physics_step";
        case FramePhase::Contacts:
            return "contacts";
        case FramePhase::Update:
            return "update";
        case FramePhase::Routines:
            return "routines";
        case FramePhase::AfterUpdate:
            return "animation_and_tweens";
        case FramePhase::LateUpdate:
            return "late_update";
        case FramePhase::AfterLateUpdate:
            return "particles_and_visibility";
        case FramePhase::Render:
            return "render";
        case FramePhase::Present:
            return "present";
        case FramePhase::Destroys:
            return "destroys";
        case FramePhase::EndFrame:
            return "audio";
        case FramePhase::BackgroundWrites:
            return "background_writes";
        case FramePhase::Count:
            break;
    }
    return "?";
}

void TimeSeries::Add(double ms) {
    const float sample = static_cast<float>(ms);
    // frames does not count this sample yet, so once the buffer is full it leads to the oldest
    // slot: with 65536 samples held, frames 65536 gives slot 0 and 65537 gives slot 1.
    if (samplesMs.size() < kMaxSamples)
        samplesMs.push_back(sample);
    else
        samplesMs[static_cast<std::size_t>(frames) % kMaxSamples] = sample;  // the oldest
    ++frames;
    totalMs += ms;
    maxMs = std::max(maxMs, ms);
}

double TimeSeries::PercentileMs(double p) const {
    if (samplesMs.empty()) return 0;
    std::vector<float> sorted = samplesMs;
    // Nearest rank, without interpolation: for five samples p = 95 gives 0.95 * 4 = 3.8, rounded
    // to index 4, the largest. The clamp keeps the index inside the vector.
    const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size() - 1);
    const auto nth = sorted.begin() + static_cast<std::ptrdiff_t>(std::llround(rank));
    // Cheaper than a full sort, but it reorders, hence the copy: samplesMs must keep its ring
    // order.
    std::nth_element(sorted.begin(), nth, sorted.end());
    return *nth;
}

void FrameStats::Add(double ms, const std::array<double, kFramePhaseCount>& phaseMs) {
    // The qualifier matters: a plain Add(ms) would pick this overload through its default argument
    // and recurse without end.
    TimeSeries::Add(ms);
    for (std::size_t i = 0; i < kFramePhaseCount; ++i) _phases[i].Add(phaseMs[i]);
}

namespace {
// Splits a frame's time among its phases: each Lap gives the time since the previous one to
// a phase.
class PhaseClock {
public:
    PhaseClock() : _start(std::chrono::steady_clock::now()), _last(_start) {}
    void Lap(FramePhase phase) {
        const auto now = std::chrono::steady_clock::now();
        // Adds rather than assigns, because a phase can lap several times in a frame: once per
        // fixed step, or routines at three points.
        ms[static_cast<std::size_t>(phase)] +=
            std::chrono::duration<double, std::milli>(now - _last).count();
        _last = now;
    }
    // Runs to the latest Lap and not to now, so the phases add up to the total.
    double TotalMs() const {
        return std::chrono::duration<double, std::milli>(_last - _start).count();
    }
    std::chrono::steady_clock::time_point start() const { return _start; }

    std::array<double, kFramePhaseCount> ms{};

private:
    // _start has to come first: members are initialised in declaration order and _last copies it.
    std::chrono::steady_clock::time_point _start, _last;
};
}  // namespace

Application::Application() : Application(Settings{}) {}

Application::Application(Settings settings) : _settings(settings) {
    if (current) Log::Warning("A second application was made while one was running; it takes over");
    current = this;
    // A headless run is a pure function of its seed and input: loads take the same frames.
    _world.scenes().SetWaitForReads(fixedFrames());
    // A window draws bodies between physics steps; headless runs draw the simulated poses.
    _world.interpolation().SetEnabled(!_settings.headless);
}

// The systems go while the world still exists. The shared pointer is cleared only if no newer
// application has taken it over.
Application::~Application() {
    Shutdown();
    _systems.clear();
    if (current == this) current = nullptr;
}

Application* Application::Current() {
    return current;
}

void Application::Frame() {
    double seconds = _settings.headlessFrameSeconds;
    if (!fixedFrames()) {
        const auto now = std::chrono::steady_clock::now();
        // The first frame has no previous one to measure from.
        seconds = _started ? std::chrono::duration<double>(now - _lastFrame).count() : 1.0 / 60;
    }
    RunFrame(seconds);
}

void Application::Frame(double realSeconds) {
    RunFrame(realSeconds);
}

void Application::RunFrame(double realSeconds) {
    PhaseClock lap;
    _lastFrame = lap.start();
    _started = true;

    Clock& clock = _world.clock();
    const int steps = clock.BeginFrame(realSeconds);
    for (auto& s : _systems) s->PollInput();
    lap.Lap(FramePhase::Input);
    _world.scenes().ProcessPendingLoads();
    _world.RunStarts();
    lap.Lap(FramePhase::Starts);
    Interpolation& interpolation = _world.interpolation();
    for (int i = 0; i < steps; ++i) {
        interpolation.BeginStep();
        clock.inFixedStep = true;
        // fixedTime moves on before the step's work and fixedStepCount after it, so FixedUpdate
        // sees the time this step ends at and the count of steps finished before it.
        clock.fixedTime += clock.fixedDeltaTime;
        _world.RunFixedUpdate();
        lap.Lap(FramePhase::FixedUpdate);
        for (auto& s : _systems) s->FixedStep(clock.fixedDeltaTime);
        lap.Lap(FramePhase::PhysicsStep);
        // A loop of its own, so every system has finished its step before the first one handles
        // contacts.
        for (auto& s : _systems) s->AfterFixedStep();
        lap.Lap(FramePhase::Contacts);
        ++clock.fixedStepCount;
        _world.routines().ResumeAfterFixedStep();
        lap.Lap(FramePhase::Routines);
        clock.inFixedStep = false;
        interpolation.EndStep();
    }
    _world.RunUpdate();
    _world.RunDelayedDestroys();
    lap.Lap(FramePhase::Update);
    _world.routines().ResumeAfterUpdate();
    lap.Lap(FramePhase::Routines);
    for (auto& s : _systems) s->AfterUpdate();
    lap.Lap(FramePhase::AfterUpdate);
    _world.RunLateUpdate();
    lap.Lap(FramePhase::LateUpdate);
    for (auto& s : _systems) s->AfterLateUpdate();
    lap.Lap(FramePhase::AfterLateUpdate);
    // Only the drawing sees the drawn poses: the simulated ones are back right after.
    interpolation.ApplyDrawnPoses(static_cast<float>(clock.accumulator / clock.fixedDeltaTime));
    for (auto& s : _systems) s->Render();
    // Back before Present, so the end-of-frame routines and the destroys work on simulated poses
    // too.
    interpolation.RestoreSimulatedPoses();
    lap.Lap(FramePhase::Render);
    for (auto& s : _systems) s->Present();
    lap.Lap(FramePhase::Present);
    _world.routines().ResumeEndOfFrame();
    lap.Lap(FramePhase::Routines);
    _world.RunDestroys();
    lap.Lap(FramePhase::Destroys);
    for (auto& s : _systems) s->EndFrame();
    lap.Lap(FramePhase::EndFrame);
    // The outcomes of background writes are reported at the end of the frame they finished
    // in. A headless run waits for the frame's writes first, so they are reported in the same
    // frame every run; a window never waits.
    if (BackgroundWriter* writer = BackgroundWriter::Current()) {
        if (fixedFrames())
            writer->Flush();
        else
            writer->Poll();
    }
    lap.Lap(FramePhase::BackgroundWrites);

    // Taken before the limiter sleeps, so that sleep is not in the figures.
    _stats.Add(lap.TotalMs(), lap.ms);

    if (!_settings.headless) LimitFrameRate();
}

void Application::LimitFrameRate() {
    if (_targetFrameRate <= 0) return;
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / _targetFrameRate));
    // Counts from the frame's start: at 50 fps, a frame that took 12 ms sleeps the other 8 of its
    // 20, and one that took 25 does not sleep.
    std::this_thread::sleep_until(_lastFrame + frame);
}

long Application::Run(std::optional<long> frames, std::optional<double> seconds) {
    long ran = 0;
    const double startTime = _world.clock().unscaledTime;
    // The checks come before the frame, so a limit of 0 runs none, and neither does a call after
    // Quit, as nothing resets the flag.
    while (!_quitRequested) {
        if (frames && ran >= *frames) break;
        // The tiny slack absorbs rounding in the clock: a 1 s limit reached at 0.9999999999 stops
        // here instead of running a frame more.
        if (seconds && _world.clock().unscaledTime - startTime + 1e-9 >= *seconds) break;
        Frame();
        ++ran;
    }
    return ran;
}

void Application::Quit() {
    if (current) current->_quitRequested = true;
}

void Application::Shutdown() {
    if (_shutDown) return;
    // Set before the work, so a Shutdown called from a quit handler returns at once.
    _shutDown = true;
    _world.SendApplicationQuit();
    for (auto& s : _systems) s->Shutdown();
    _world.DestroyAllScenes();
    // What the game saved on the way out is on the disk before the run ends.
    if (BackgroundWriter* writer = BackgroundWriter::Current()) writer->Flush();
}

void Application::SetTargetFrameRate(int fps) {
    if (current) current->_targetFrameRate = fps;
}

int Application::targetFrameRate() {
    return current ? current->_targetFrameRate : -1;
}

void Application::SetRunInBackground(bool run) {
    if (current) current->_runInBackground = run;
}

bool Application::runInBackground() {
    return current && current->_runInBackground;
}

}  // namespace engine
