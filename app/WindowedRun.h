#pragma once

#include "app/Options.h"

namespace skivra_app {

// A run in the game's window: real time between frames, until the window is closed, the game
// quits, or the --frames / --seconds limit. With --screenshot the last frame is written too.
// Returns 0, or 1 if no window opens, the scene does not load or the screenshot fails.
int RunWindowed(const Options& options);

}  // namespace skivra_app
