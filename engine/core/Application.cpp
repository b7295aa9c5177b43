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

void FrameStats::Add(double ms) {
    const float sample = static_cast<float>(ms);
    if (samplesMs.size() < kMaxSamples)
        samplesMs.push_back(sample);
    else
        samplesMs[static_cast<std::size_t>(frames) % kMaxSamples] = sample;  // the oldest
    ++frames;
    totalMs += ms;
    maxMs = std::max(maxMs, ms);
}

double FrameStats::PercentileMs(double p) const {
    if (samplesMs.empty()) return 0;
    std::vector<float> sorted = samplesMs;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<std::size_t>(std::llround(rank))];
}

Application::Application() : Application(Settings{}) {}

Application::Application(Settings settings) : _settings(settings) {
    if (current) Log::Warning("A second application was made while one was running; it takes over");
    current = this;
    // A headless run is a pure function of its seed and input: loads take the same frames.
    _world.scenes().SetWaitForReads(_settings.headless);
    // A window draws bodies between physics steps; headless runs draw the simulated poses.
    _world.interpolation().SetEnabled(!_settings.headless);
}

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
    if (!_settings.headless) {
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
    const auto start = std::chrono::steady_clock::now();
    _lastFrame = start;
    _started = true;

    Clock& clock = _world.clock();
    const int steps = clock.BeginFrame(realSeconds);
    for (auto& s : _systems) s->PollInput();
    _world.scenes().ProcessPendingLoads();
    _world.RunStarts();
    Interpolation& interpolation = _world.interpolation();
    for (int i = 0; i < steps; ++i) {
        interpolation.BeginStep();
        clock.inFixedStep = true;
        clock.fixedTime += clock.fixedDeltaTime;
        _world.RunFixedUpdate();
        for (auto& s : _systems) s->FixedStep(clock.fixedDeltaTime);
        for (auto& s : _systems) s->AfterFixedStep();
        ++clock.fixedStepCount;
        _world.routines().ResumeAfterFixedStep();
        clock.inFixedStep = false;
        interpolation.EndStep();
    }
    _world.RunUpdate();
    _world.RunDelayedDestroys();
    _world.routines().ResumeAfterUpdate();
    for (auto& s : _systems) s->AfterUpdate();
    _world.RunLateUpdate();
    for (auto& s : _systems) s->AfterLateUpdate();
    // Only the drawing sees the drawn poses: the simulated ones are back right after.
    interpolation.ApplyDrawnPoses(static_cast<float>(clock.accumulator / clock.fixedDeltaTime));
    for (auto& s : _systems) s->Render();
    interpolation.RestoreSimulatedPoses();
    _world.routines().ResumeEndOfFrame();
    _world.RunDestroys();
    for (auto& s : _systems) s->EndFrame();
    // The outcomes of background writes are reported at the end of the frame they finished
    // in. A headless run waits for the frame's writes first, so they are reported in the same
    // frame every run; a window never waits.
    if (BackgroundWriter* writer = BackgroundWriter::Current()) {
        if (_settings.headless)
            writer->Flush();
        else
            writer->Poll();
    }

    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    _stats.Add(ms);

    if (!_settings.headless) LimitFrameRate();
}

void Application::LimitFrameRate() {
    if (_targetFrameRate <= 0) return;
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / _targetFrameRate));
    std::this_thread::sleep_until(_lastFrame + frame);
}

long Application::Run(std::optional<long> frames, std::optional<double> seconds) {
    long ran = 0;
    const double startTime = _world.clock().unscaledTime;
    while (!_quitRequested) {
        if (frames && ran >= *frames) break;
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
