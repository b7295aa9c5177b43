#include "engine/core/WorkerPool.h"

#include <algorithm>

namespace engine {

int WorkerPool::HardwareSize(int cap) {
    const int threads = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(threads, 1, std::max(1, cap));
}

WorkerPool::WorkerPool(int size) : _size(std::max(1, size)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _work.notify_all();
    for (std::thread& thread : _threads) thread.join();
}

void WorkerPool::Run(int count, const Part& part) {
    if (count <= 0) return;
    if (_size == 1 || count == 1) {
        for (int i = 0; i < count; ++i) part(i, 0);
        return;
    }
    std::unique_lock lock(_mutex);
    while (static_cast<int>(_threads.size()) < _size - 1) {
        const int thread = static_cast<int>(_threads.size()) + 1;
        _threads.emplace_back([this, thread] { Serve(thread); });
    }
    _part = &part;
    _count = count;
    _next = 0;
    _finished = 0;
    ++_run;
    _work.notify_all();
    TakeParts(lock, 0);
    _done.wait(lock, [this] { return _finished == _count; });
    _part = nullptr;
}

void WorkerPool::TakeParts(std::unique_lock<std::mutex>& lock, int thread) {
    // Parts are taken and counted under the lock, so a thread that wakes late for a run
    // already over finds nothing left to take, never a part of a run that is gone.
    while (_next < _count) {
        const int i = _next++;
        const Part& part = *_part;
        lock.unlock();
        part(i, thread);
        lock.lock();
        if (++_finished == _count) _done.notify_one();
    }
}

void WorkerPool::Serve(int thread) {
    std::unique_lock lock(_mutex);
    unsigned seen = 0;
    for (;;) {
        _work.wait(lock, [&] { return _stop || _run != seen; });
        if (_stop) return;
        seen = _run;
        TakeParts(lock, thread);
    }
}

}  // namespace engine
