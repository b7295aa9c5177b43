#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/Options.h"

namespace engine {
class Application;
}

namespace skivra_app {

// The scene a run starts in when --scene does not name one: the start screen with the intro,
// then the main menu. The engine's demonstration stays reachable with --scene Sandbox.
inline constexpr const char* kDefaultScene = "Start";

// A headless run given neither --frames nor --seconds stops when the game quits, or after
// this much clock at the latest, so a stuck run cannot hang a script.
inline constexpr double kDefaultHeadlessSeconds = 600;

// The same for a campaign run (--autopilot-campaign), which ends itself when it is done.
inline constexpr double kCampaignHeadlessSeconds = 40 * 3 * 15 * 60;

// The window's icon: the game's logo, from the generated sprites.
inline constexpr const char* kWindowIconSprite = "ui/Logo.png";

// The frame limiter of windowed runs, until the game asks for a rate of its own.
inline constexpr int kWindowedFrameRate = 60;

enum class RunMode {
    Headless,  // no window, no devices, silent sound; every frame advances exactly 1/60 s
    Windowed,  // the game's window, real time between frames, SDL devices and speakers
};

// What a run did, for the exit code and for the message after a headless stand-in run.
struct RunOutcome {
    int exitCode = 0;       // 0, or 1 when something did not load or could not be written
    bool noWindow = false;  // a window was asked for and none opened: nothing ran
    std::string scene;
    long frames = 0;
    double clockSeconds = 0;  // the run's clock (real time in a window, 1/60 s a frame headless)
    double wallSeconds = 0;
};

// The start-up every run shares, before the engine is made: every type registered once, the
// data directory of --data-dir (preferences and the games service read it again), and the
// random generator seeded. Returns the seed: --seed folded to 32 bits, or one drawn from the
// system's entropy, so that any run's report names the seed that repeats it.
std::uint32_t PrepareRun(const Options& options);

// One run: the engine with every module's system, the scene of --scene (else kDefaultScene),
// --input in place of the devices, frames until the game quits or the --frames / --seconds
// limit, then the --screenshot and --report files. `afterLastFrame`, when given, sees the
// world as the last frame left it, before anything shuts down (tests read the screen's
// widgets there).
using RunInspector = std::function<void(engine::Application&)>;
RunOutcome RunGame(const Options& options, RunMode mode, const RunInspector& afterLastFrame = {});

}  // namespace skivra_app
