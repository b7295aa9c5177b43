#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Why a file operation failed. AccessDenied is kept apart: the settings save shrugs it off
// (a read-only settings file is the user's choice), while anything else is a real fault.
// NotRegular and TooLarge are files a reader refuses: a FIFO, a device or a directory where a
// file should be, or more text than any of our files can hold.
enum class FileError { None, NotFound, AccessDenied, NotRegular, TooLarge, Other };

struct FileResult {
    FileError error = FileError::None;
    std::string message;  // a one-line reason naming the path; empty on success

    bool ok() const { return error == FileError::None; }
    explicit operator bool() const { return ok(); }
};

struct TextReadResult : FileResult {
    std::string text;
};

// Whole-file text helpers. Text is UTF-8 in memory. A path with a write still queued on the
// BackgroundWriter is read, tested and deleted once that write is done.
class Files {
public:
    static bool Exists(const std::filesystem::path& path);
    // Deleting a file that is not there succeeds.
    static FileResult Delete(const std::filesystem::path& path);
    // What ReadAllText takes at most unless told otherwise: every file the game reads is far
    // smaller.
    static constexpr std::size_t MaxTextBytes = 4 * 1024 * 1024;

    // Reads the whole file. A byte-order mark picks the encoding (UTF-8, UTF-16 LE or BE) and
    // is not part of the text; without one the bytes are taken as UTF-8. Only a regular file
    // (or a link to one) of at most maxBytes is read: anything else fails at once, without
    // waiting on a FIFO or reading a device.
    static TextReadResult ReadAllText(const std::filesystem::path& path,
                                      std::size_t maxBytes = MaxTextBytes);
    // Writes text as UTF-8 without a byte-order mark, replacing the file in one step: the text
    // goes to a temporary file in the same directory, is flushed to the disk, and is then
    // renamed over the old file. A failure at any point leaves the old file as it was.
    static FileResult WriteAllText(const std::filesystem::path& path, std::string_view text);

    // Renames a file that cannot be used to "<name>.unreadable-<YYYYMMDD-HHMMSS>" beside it
    // (with "-2", "-3", ... when that name is taken), so nothing written later replaces what
    // it held. Returns the new path, or an empty path when it could not be moved.
    static std::filesystem::path KeepAside(const std::filesystem::path& path);

    // Removes the temporary files WriteAllText leaves in dir when its process dies in the
    // middle of a write ("<name>.tmp-<pid>-<n>" of a process that no longer runs), of every
    // name or only of `name`. Returns how many it removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& dir, std::string_view name = {});
};

}  // namespace engine
