/*
 * Writes text files on one thread of its own and reports the outcomes on the callers' threads.
 * Write queues a job, Run writes the jobs in queue order without holding the lock, and an outcome
 * waits until Poll, which Write and the full Flush also call, runs its handler. _mutex guards the
 * queue, the path being written and the outcomes.
 */
#include "engine/core/BackgroundWriter.h"

#include <algorithm>

namespace engine {
namespace {

std::atomic<BackgroundWriter*> g_current{nullptr};

std::filesystem::path Key(const std::filesystem::path& path) {
    return path.lexically_normal();
}

}  // namespace

BackgroundWriter& BackgroundWriter::Instance() {
    static BackgroundWriter writer;
    return writer;
}

BackgroundWriter* BackgroundWriter::Current() {
    return g_current.load();
}

BackgroundWriter::BackgroundWriter() {
    g_current.store(this);
}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _work.notify_all();
    // Run returns only once the queue is empty, so the join waits for the queued writes.
    if (_thread.joinable()) _thread.join();
    BackgroundWriter* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

void BackgroundWriter::Write(std::filesystem::path path, std::string text, Handler onWritten) {
    Poll();
    path = Key(path);
    {
        std::lock_guard lock(_mutex);
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        // Only waiting jobs are replaced. One being written has left the queue, so the newer text
        // is written after it; a replaced job's handler never runs.
        const auto old = std::find_if(_queue.begin(), _queue.end(),
                                      [&](const Job& j) { return j.path == path; });
        if (old != _queue.end()) {
            _queue.erase(old);
            ++_superseded;
        }
        _queue.push_back({std::move(path), std::move(text), std::move(onWritten)});
    }
    _work.notify_one();
}

// Call with _mutex held and with a path already passed through Key.
bool BackgroundWriter::Busy(const std::filesystem::path* path) const {
    if (!path) return !_queue.empty() || !_writing.empty();
    if (_writing == *path) return true;
    return std::any_of(_queue.begin(), _queue.end(), [&](const Job& j) { return j.path == *path; });
}

void BackgroundWriter::Flush() {
    {
        std::unique_lock lock(_mutex);
        _done.wait(lock, [this] { return !Busy(nullptr); });
    }
    Poll();
}

void BackgroundWriter::Flush(const std::filesystem::path& path) {
    const std::filesystem::path key = Key(path);
    std::unique_lock lock(_mutex);
    // No Poll here: the handlers wait for the next one.
    _done.wait(lock, [&] { return !Busy(&key); });
}

void BackgroundWriter::Poll() {
    std::vector<Outcome> outcomes;
    {
        std::lock_guard lock(_mutex);
        outcomes.swap(_outcomes);
    }
    // Handlers run unlocked, so they may call Write or Poll.
    for (const Outcome& o : outcomes) o.onWritten(o.result);
}

void BackgroundWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _work.wait(lock, [this] { return _stop || !_queue.empty(); });
        if (_queue.empty()) return;  // stopping, and everything is written
        Job job = std::move(_queue.front());
        _queue.pop_front();
        // Set before unlocking: a job off the queue still has to count as busy for Flush.
        _writing = job.path;
        const bool first = _seen.insert(job.path).second;
        lock.unlock();

        if (first) RemoveStaleTemporaries(job.path);
        FileResult result = Files::WriteAllText(job.path, job.text);

        lock.lock();
        _writing.clear();
        ++_completed;
        // Jobs without a handler leave no outcome, so Poll can call the handler unchecked.
        if (job.onWritten) _outcomes.push_back({std::move(result), std::move(job.onWritten)});
        _done.notify_all();
    }
}

// Temporary files of this path that a crash of another process left behind.
void BackgroundWriter::RemoveStaleTemporaries(const std::filesystem::path& path) const {
    // A bare file name has an empty parent, hence the ".".
    Files::RemoveStaleTemporaries(path.has_parent_path() ? path.parent_path() : ".",
                                  path.filename().string());
}

}  // namespace engine
