#pragma once

#include <string>
#include <vector>

namespace skivra_app {

// What `skivra` does with its command line: a wrong one prints what was wrong and the flags
// (exit code 2), --help prints the flags, --headless runs headless, and otherwise the game
// opens its window when there is a display. Without a display, or when no window opens, it
// makes a headless run instead and says what it did and how to play in a window. Returns the
// exit code.
int Launch(const std::vector<std::string>& args, bool hasDisplay);

// Whether the environment names a display to open a window on (X11 or Wayland).
bool HasDisplay();

}  // namespace skivra_app
