#include "engine/core/BackgroundWriter.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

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
    _done.wait(lock, [&] { return !Busy(&key); });
}

void BackgroundWriter::Poll() {
    std::vector<Outcome> outcomes;
    {
        std::lock_guard lock(_mutex);
        outcomes.swap(_outcomes);
    }
    for (const Outcome& o : outcomes) o.onWritten(o.result);
}

void BackgroundWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _work.wait(lock, [this] { return _stop || !_queue.empty(); });
        if (_queue.empty()) return;  // stopping, and everything is written
        Job job = std::move(_queue.front());
        _queue.pop_front();
        _writing = job.path;
        const bool first = _seen.insert(job.path).second;
        lock.unlock();

        if (first) RemoveStaleTemporaries(job.path);
        FileResult result = Files::WriteAllText(job.path, job.text);

        lock.lock();
        _writing.clear();
        ++_completed;
        if (job.onWritten) _outcomes.push_back({std::move(result), std::move(job.onWritten)});
        _done.notify_all();
    }
}

// WriteAllText names its temporary files "<name>.tmp-<process>-<n>". Those of a process that
// is gone were left by a crash.
void BackgroundWriter::RemoveStaleTemporaries(const std::filesystem::path& path) const {
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code error;
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    std::filesystem::directory_iterator it(dir, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const char* digits = name.c_str() + prefix.size();
        int pid = 0;
        const auto [end, ec] = std::from_chars(digits, name.c_str() + name.size(), pid);
        if (ec != std::errc() || *end != '-' || pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // that process still runs
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

}  // namespace engine
