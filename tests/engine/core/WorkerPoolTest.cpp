#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(WorkerPoolTest, EveryPartRunsOnceBeforeRunReturns) {
    WorkerPool pool(4);
    for (int count : {0, 1, 3, 4, 9, 50}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::atomic<int>> calls(static_cast<std::size_t>(count));
            pool.Run(count, [&](int i, int) { calls[static_cast<std::size_t>(i)].fetch_add(1); });
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(calls[static_cast<std::size_t>(i)].load(), 1)
                    << "part " << i << " of " << count << ", round " << round;
        }
    }
}

TEST(WorkerPoolTest, PartsRunSideBySideOnThePoolsThreads) {
    // Each of four parts waits until all four have started: only four threads at once get
    // them all through. (The wait is bounded, so that a pool that runs them one by one fails
    // instead of hanging.)
    WorkerPool pool(4);
    std::mutex mutex;
    std::condition_variable started;
    int waiting = 0;
    bool allMet = true;
    std::set<std::thread::id> threads;
    std::set<int> indices;
    std::thread::id callersPart;
    pool.Run(4, [&](int, int thread) {
        std::unique_lock lock(mutex);
        threads.insert(std::this_thread::get_id());
        indices.insert(thread);
        if (thread == 0) callersPart = std::this_thread::get_id();
        ++waiting;
        started.notify_all();
        allMet = started.wait_for(lock, std::chrono::seconds(20), [&] { return waiting == 4; }) &&
                 allMet;
    });
    EXPECT_TRUE(allMet);
    EXPECT_EQ(threads.size(), 4u);
    EXPECT_EQ(indices, (std::set<int>{0, 1, 2, 3}));     // each thread its own index
    EXPECT_EQ(callersPart, std::this_thread::get_id());  // the caller takes part, as 0
}

TEST(WorkerPoolTest, APoolOfOneRunsEverythingOnTheCallersThread) {
    WorkerPool pool(1);
    WorkerPool below(-3);
    EXPECT_EQ(pool.size(), 1);
    EXPECT_EQ(below.size(), 1);
    std::set<std::thread::id> threads;
    int order = 0;
    bool inOrder = true;
    pool.Run(5, [&](int i, int thread) {
        threads.insert(std::this_thread::get_id());
        inOrder = inOrder && thread == 0;
        inOrder = inOrder && i == order++;
    });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_GE(WorkerPool::HardwareSize(4), 1);
    EXPECT_LE(WorkerPool::HardwareSize(4), 4);
    EXPECT_EQ(WorkerPool::HardwareSize(1), 1);
}

}  // namespace
}  // namespace engine
