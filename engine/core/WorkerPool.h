#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads kept for work that a frame splits into parts (the rasterizer's bands), so
// that no frame creates a thread. Run hands the parts out to the pool's threads and the
// calling thread alike and returns once every part is done. A pool of size 1 has no threads
// of its own: its caller does every part. The threads start with the first Run that needs
// them and are joined when the pool goes.
//
// One thread at a time calls Run (the pool's owner); parts must not throw.
class WorkerPool {
public:
    // The processor's threads, at least 1 and at most `cap`.
    static int HardwareSize(int cap = 4);

    // Threads taking part in a Run, the caller's included; below 1 counts as 1.
    explicit WorkerPool(int size = HardwareSize());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int size() const { return _size; }
    // Calls part(i, thread) once for every i in [0, count), on any of the pool's threads, and
    // returns when all have returned. `thread` tells which of them runs it: 0 the caller,
    // 1 … size() - 1 the pool's own, so that each may keep scratch state of its own. Parts are
    // handed out in order to whichever thread is free, so a thread the system has not yet
    // woken holds up nothing when there are more parts than threads.
    using Part = std::function<void(int part, int thread)>;
    void Run(int count, const Part& part);

private:
    void Serve(int thread);
    // Does parts of the current run until none is left to take (the lock held on entry and
    // exit, released while a part runs).
    void TakeParts(std::unique_lock<std::mutex>& lock, int thread);

    int _size;
    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _work;  // a run began, or the pool stops
    std::condition_variable _done;  // the last part of a run finished
    const Part* _part = nullptr;
    int _count = 0;     // parts of the current run
    int _next = 0;      // the next part to hand out
    int _finished = 0;  // parts done
    unsigned _run = 0;  // counts runs, so a sleeping thread knows a new one began
    bool _stop = false;
};

}  // namespace engine
