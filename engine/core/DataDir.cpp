#include "engine/core/DataDir.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path overridden;
    std::filesystem::path created;  // the last directory made sure of
};

State& GetState() {
    static State s;
    return s;
}

}  // namespace

std::filesystem::path DataDir::DefaultFor(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "skivra";
    std::filesystem::path base;
    if (home && home[0])
        base = home;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        base = pw->pw_dir;
    else
        base = ".";
    return base / ".local" / "share" / "skivra";
}

std::filesystem::path DataDir::Path() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    const std::filesystem::path dir =
        s.overridden.empty() ? DefaultFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                             : s.overridden;
    if (dir != s.created) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec)
            Log::Error("Cannot create the data directory " + dir.string() + ": " + ec.message());
        // A write cut short by the death of its process leaves its temporary file behind.
        Files::RemoveStaleTemporaries(dir);
        s.created = dir;
    }
    return dir;
}

std::string DataDir::WriteProblem() {
    const std::filesystem::path dir = Path();
    // The folder may have gone since it was made (a script cleared it between two runs).
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        if (std::filesystem::exists(dir, ec)) return "it is not a folder";
        return made ? "it cannot be created: " + made.message() : "it cannot be created";
    }
    const std::filesystem::path probe = dir / (".write-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::error_code(errno, std::generic_category()).message();
    ::close(fd);
    std::filesystem::remove(probe, ec);
    return {};
}

void DataDir::SetOverride(const std::filesystem::path& dir) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.overridden = dir;
    // The next use makes sure of the folder again, even when it is the same one as before.
    s.created.clear();
}

}  // namespace engine
