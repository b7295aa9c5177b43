#pragma once

#include <filesystem>

namespace engine {

// The per-user directory for saves, settings and preferences: $XDG_DATA_HOME/skivra, else
// ~/.local/share/skivra. `--data-dir DIR` replaces it for the whole run.
class DataDir {
public:
    // The directory in use, created (with its parents) on first use. A directory that cannot
    // be created is reported once in the log; the path is returned all the same, and the
    // writes into it then fail with their own reasons. On first use the temporary files of
    // writes that never finished (their process was killed) are removed.
    static std::filesystem::path Path();
    // Uses dir from now on (an empty path goes back to the default).
    static void SetOverride(const std::filesystem::path& dir);

    // The default location for these environment values (either may be null): XDG_DATA_HOME
    // counts only when it is an absolute path, as the XDG rules say.
    static std::filesystem::path DefaultFor(const char* xdgDataHome, const char* home);
};

}  // namespace engine
