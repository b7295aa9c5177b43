/*
 * Picks a windowed or a headless run from the parsed flags and the display, and passes on its exit
 * code. Wrong flags and --help end before a run starts. A missing display and a window that didn't
 * open lead to the same headless run at the end.
 */
#include "app/Launcher.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameRun.h"
#include "app/Options.h"

namespace skivra_app {
namespace {

void SayWhatTheStandInRunDid(const RunOutcome& outcome) {
    std::printf(
        "skivra: ran the \"%s\" scene headless: %ld frames, %.1f s of game clock in %.1f s.\n",
        outcome.scene.c_str(), outcome.frames, outcome.clockSeconds, outcome.wallSeconds);
    std::puts(
        "To play in a window, start it from a desktop session (DISPLAY or WAYLAND_DISPLAY set):\n"
        "    bash scripts/play.sh\n"
        "`skivra --help` lists the flags; --headless makes this run without this message.");
}

}  // namespace

// A variable that is set but empty counts as missing.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && value[0]) return true;
    }
    return false;
}

int Launch(const std::vector<std::string>& args, bool hasDisplay) {
    const ParseResult parsed = ParseOptions(args);
    if (!parsed.Parsed) {
        std::fprintf(stderr, "skivra: %s\n%s", parsed.Error.c_str(), UsageText().c_str());
        return 2;
    }
    const Options& options = *parsed.Parsed;
    if (options.Help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.Headless) return RunGame(options, RunMode::Headless).exitCode;

    if (hasDisplay) {
        const RunOutcome windowed = RunGame(options, RunMode::Windowed);
        // Only noWindow leads on to the headless run; any other failure in the window returns its
        // exit code here.
        if (!windowed.noWindow) return windowed.exitCode;
        std::puts("skivra: no window could be opened, so this is a headless run.");
    } else {
        std::puts("skivra: no display found, so this is a headless run.");
    }
    // Output to a pipe or file is buffered, so the flush puts the notice ahead of what the run
    // prints to stderr.
    std::fflush(stdout);
    const RunOutcome outcome = RunGame(options, RunMode::Headless);
    if (outcome.exitCode == 0) SayWhatTheStandInRunDid(outcome);
    return outcome.exitCode;
}

}  // namespace skivra_app
