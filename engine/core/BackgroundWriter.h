#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Files.h"

namespace engine {

// Writes whole files on a worker thread, so a frame never waits on the disk.
//  - Each write replaces its file in one step (Files::WriteAllText: a temporary file beside
//    it, flushed to the disk, renamed over the old one), so a crash at any moment leaves the
//    old file or the new one, never a damaged one.
//  - Writes happen one at a time, in the order they were asked for. A newer text for a path
//    whose write has not started yet takes the waiting one's place at the end of the line:
//    the newest text wins, and an older one never lands after a newer one.
//  - The files' own reads wait for the writes of their path (Files::ReadAllText, Exists and
//    Delete), so whatever the process reads back is what it wrote last.
//  - The outcome of a write is handed to the caller's handler on the main thread: at the next
//    frame (Application calls Poll), at Flush, or at the next Write.
//  - Application::Shutdown waits for every write; so does the end of the process.
// Temporary files that a crash left beside a path are removed at its first write.
class BackgroundWriter {
public:
    // Told how a write went (ok() or why not), on the main thread.
    using Handler = std::function<void(const FileResult&)>;

    // The process's writer; its thread starts with the first write.
    static BackgroundWriter& Instance();
    // The writer if it has been made, else null (nothing to wait for).
    static BackgroundWriter* Current();

    BackgroundWriter();
    ~BackgroundWriter();  // waits for the writes asked for
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues `text` to replace the file at `path`; returns at once.
    void Write(std::filesystem::path path, std::string text, Handler onWritten = {});
    // Waits until every write asked for so far is done, then reports their outcomes.
    void Flush();
    // Waits until the writes of one path are done (it is about to be read, copied or deleted).
    void Flush(const std::filesystem::path& path);
    // Reports the outcomes of finished writes to their handlers.
    void Poll();

    // Writes done (written or failed) and texts replaced before they were written.
    std::uint64_t completed() const { return _completed.load(); }
    std::uint64_t superseded() const { return _superseded.load(); }

private:
    struct Job {
        std::filesystem::path path;
        std::string text;
        Handler onWritten;
    };
    struct Outcome {
        FileResult result;
        Handler onWritten;
    };

    void Run();
    bool Busy(const std::filesystem::path* path) const;  // under the lock
    void RemoveStaleTemporaries(const std::filesystem::path& path) const;

    mutable std::mutex _mutex;
    std::condition_variable _work;  // a job came, or stop
    std::condition_variable _done;  // a job finished
    std::deque<Job> _queue;
    std::filesystem::path _writing;         // the path being written, empty if none
    std::vector<Outcome> _outcomes;         // finished writes with a handler, not yet reported
    std::set<std::filesystem::path> _seen;  // paths written before (worker only)
    bool _stop = false;
    std::atomic<std::uint64_t> _completed{0};
    std::atomic<std::uint64_t> _superseded{0};
    std::thread _thread;
};

}  // namespace engine
