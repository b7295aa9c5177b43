#pragma once

#include <string>

#include "app/Options.h"

namespace skivra_app {

// The scene a run starts in when --scene does not say.
inline constexpr const char* kStartScene = "Start";

// Registers every component type the executable can load.
void RegisterComponents();

// A run without a window: fixed 1/60 s frames, as fast as the machine goes. Loads the scene,
// runs until the game quits or the --frames / --seconds limit (with neither, at most
// kDefaultHeadlessSeconds of clock), then writes the --report file. Returns the exit code:
// 0, or 1 if the scene does not load or the report (or --screenshot) cannot be written.
inline constexpr double kDefaultHeadlessSeconds = 600;
int RunHeadless(const Options& options);

}  // namespace skivra_app
