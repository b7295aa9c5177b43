/*
 * Reads, replaces, deletes and sets aside whole text files through POSIX calls, turning errno into
 * results the caller can test. Most operations on one path first wait in Settle for its queued
 * write; WriteAllText does not, because the background writer itself runs it. WriteAllText fills a
 * temporary file named after the target, the process id and a shared counter, then renames it into
 * place. RemoveStaleTemporaries takes those names apart again, so the two must agree on the
 * format.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/BackgroundWriter.h"

namespace engine {
namespace {

// A path that runs through a plain file (ENOTDIR) counts as not found; a full disk (ENOSPC) ends
// up as Other.
FileResult Failure(int err, std::string_view what, const std::filesystem::path& path) {
    FileResult r;
    switch (err) {
        case EACCES:
        case EPERM:
        case EROFS:
            r.error = FileError::AccessDenied;
            break;
        case ENOENT:
        case ENOTDIR:
            r.error = FileError::NotFound;
            break;
        default:
            r.error = FileError::Other;
            break;
    }
    r.message = std::string(what) + " " + path.string() + ": " + std::strerror(err);
    return r;
}

// Closes a descriptor when the scope ends, unless released.
struct Fd {
    // -1 means nothing to close. Code that closes the descriptor by hand must set this to -1, or
    // the destructor closes a number another thread may have been given since.
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Expects a code point up to U+10FFFF that is no surrogate, which Utf16ToUtf8 sees to. For
// example, U+20AC takes three bytes: 0xE0|0x02, 0x80|0x02, 0x80|0x2C, that is E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 to UTF-8; unpaired surrogates and an odd last byte become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // The low half needs bytes i+2 and i+3, hence the bound. A high surrogate with no full
        // unit after it falls through to the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step then
                // skips the low half.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                c = 0xFFFD;
            }
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

std::atomic<unsigned> g_tempCounter{0};

// WriteAllText spells this mark out in its own literal; change both together, or leftovers are no
// longer recognised.
constexpr std::string_view kTempMark = ".tmp-";

FileResult Refusal(FileError error, std::string_view why, const std::filesystem::path& path) {
    FileResult r;
    r.error = error;
    r.message = "Cannot read " + path.string() + ": " + std::string(why);
    return r;
}

// A decimal number filling the whole text.
bool ParseNumber(std::string_view text, long long& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The process id of a name "<file>.tmp-<pid>-<n>"; -1 for any other name.
long long TemporaryOwner(std::string_view name) {
    // The last mark counts, so a target whose own name holds the mark still parses:
    // "a.tmp-b.tmp-412-7" leaves "412-7" and yields 412.
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return -1;
    const std::string_view rest = name.substr(mark + kTempMark.size());
    const std::size_t dash = rest.find('-');
    long long pid = 0, n = 0;
    if (dash == std::string_view::npos || !ParseNumber(rest.substr(0, dash), pid) ||
        !ParseNumber(rest.substr(dash + 1), n) || pid <= 0)
        return -1;
    return pid;
}

bool ProcessRuns(long long pid) {
    if (pid > 0x7FFFFFFF) return false;
    // Signal 0 delivers nothing and only tests for the process. EPERM means it exists under
    // another user, so only ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A file with a write still queued is read, tested or deleted only once that write is done.
void Settle(const std::filesystem::path& path) {
    if (BackgroundWriter* writer = BackgroundWriter::Current()) writer->Flush(path);
}

}  // namespace

bool Files::Exists(const std::filesystem::path& path) {
    Settle(path);
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileResult Files::Delete(const std::filesystem::path& path) {
    Settle(path);
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    return Failure(errno, "Cannot delete", path);
}

TextReadResult Files::ReadAllText(const std::filesystem::path& path, std::size_t maxBytes) {
    Settle(path);
    TextReadResult result;
    // Non-blocking, so that opening a FIFO does not wait for a writer; a regular file reads
    // the same either way.
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) {
        static_cast<FileResult&>(result) = Failure(errno, "Cannot open", path);
        return result;
    }
    struct stat st {};
    // Measured on the open descriptor, so the checks hold for the very file being read, even if
    // the path is renamed over meanwhile.
    if (::fstat(file.fd, &st) != 0) {
        static_cast<FileResult&>(result) = Failure(errno, "Cannot read", path);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        static_cast<FileResult&>(result) =
            Refusal(FileError::NotRegular, "not a regular file", path);
        return result;
    }
    const auto tooLarge = [&] {
        static_cast<FileResult&>(result) = Refusal(
            FileError::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes", path);
        return result;
    };
    // Exactly maxBytes is still accepted. The limit is on the bytes in the file: UTF-16 text can
    // grow by half, as a two-byte unit may need three bytes in UTF-8.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            static_cast<FileResult&>(result) = Failure(errno, "Cannot read", path);
            return result;
        }
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    const std::string_view v(bytes);
    if (v.starts_with("\xEF\xBB\xBF"))
        result.text = bytes.substr(3);
    else if (v.starts_with("\xFF\xFE"))
        result.text = Utf16ToUtf8(v.substr(2), false);
    else if (v.starts_with("\xFE\xFF"))
        result.text = Utf16ToUtf8(v.substr(2), true);
    else
        result.text = std::move(bytes);
    return result;
}

FileResult Files::WriteAllText(const std::filesystem::path& path, std::string_view text) {
    // A file the user made read-only stays as it is, although the rename could replace it.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return Failure(errno, "Cannot write", path);

    // A fresh name beside the target, so the rename stays within one file system.
    std::filesystem::path temp;
    Fd file;
    // O_EXCL never opens an existing file, so a name left by an earlier process with the same id
    // gives EEXIST and the next number is tried.
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        temp = path;
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
        // Mode 0666 under the umask, as any newly created file gets.
        file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd < 0 && errno != EEXIST) return Failure(errno, "Cannot write", path);
    }
    if (file.fd < 0) return Failure(EEXIST, "Cannot write", path);

    auto abandon = [&](int err, std::string_view what) {
        ::close(file.fd);
        file.fd = -1;
        ::unlink(temp.c_str());
        return Failure(err, what, path);
    };

    // Keep the old file's permissions, so a replaced file stays as readable as it was.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(file.fd, old.st_mode & 07777);

    std::size_t written = 0;
    // write may take less than asked: if 4096 of 10000 bytes go out, the next turn starts at 4096
    // with 5904 left. Empty text skips the loop and leaves an empty file.
    while (written < text.size()) {
        const ssize_t n = ::write(file.fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno, "Cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    // Must come before the rename, or a crash could leave the new name on the disk without its
    // text.
    if (::fsync(file.fd) != 0) return abandon(errno, "Cannot flush");
    // Closed by hand because close can report a late write error. The descriptor is released from
    // file first, since it must not be closed again even if close fails.
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Failure(err, "Cannot write", path);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Failure(err, "Cannot replace", path);
    }
    // Make the rename itself durable: flush the directory entry too (best effort).
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    Fd d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
    return {};
}

std::filesystem::path Files::KeepAside(const std::filesystem::path& path) {
    Settle(path);
    const std::string base = path.string() + ".unreadable-" + TimeStamp();
    std::filesystem::path target = base;
    struct stat st {};
    // rename would silently replace an existing target, so the name must be free; lstat also sees
    // a dangling link as taken. A second file kept in the same second gets "-2".
    for (int n = 2; ::lstat(target.c_str(), &st) == 0; ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) return {};
    return target;
}

int Files::RemoveStaleTemporaries(const std::filesystem::path& dir, std::string_view name) {
    int removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // With name "save.json", "save.json.tmp-412-7" passes while "save.json.bak.tmp-412-7" does
        // not: the mark must follow the name at once.
        if (!name.empty() && (!file.starts_with(name) ||
                              std::string_view(file).substr(name.size()).rfind(kTempMark, 0) != 0))
            continue;
        const long long owner = TemporaryOwner(file);
        // A running owner may be in the middle of a write, and this process counts as running too,
        // so its own temporaries stay.
        if (owner < 0 || ProcessRuns(owner)) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace engine
