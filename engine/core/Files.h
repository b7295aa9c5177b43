#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Why a file operation failed. AccessDenied is kept apart: the settings save shrugs it off
// (a read-only settings file is the user's choice), while anything else is a real fault.
enum class FileError { None, NotFound, AccessDenied, Other };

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
    // Reads the whole file. A byte-order mark picks the encoding (UTF-8, UTF-16 LE or BE) and
    // is not part of the text; without one the bytes are taken as UTF-8.
    static TextReadResult ReadAllText(const std::filesystem::path& path);
    // Writes text as UTF-8 without a byte-order mark, replacing the file in one step: the text
    // goes to a temporary file in the same directory, is flushed to the disk, and is then
    // renamed over the old file. A failure at any point leaves the old file as it was.
    static FileResult WriteAllText(const std::filesystem::path& path, std::string_view text);
};

}  // namespace engine
