// The blocking pool: jobs run off the caller's thread, and closing it runs what is queued.

#include "app/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

namespace ostavel {
namespace {

TEST(ThreadPool, RunsEveryJobOnItsThreadsAndFinishesTheQueueWhenClosed) {
    std::atomic<int> done{0};
    std::mutex mutex;
    std::set<std::thread::id> threads;
    {
        ThreadPool pool(2);
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(pool.submit([&] {
                                std::lock_guard lock(mutex);
                                threads.insert(std::this_thread::get_id());
                                ++done;
                            })
                            .ok());
        }
    }
    EXPECT_EQ(done, 50);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    EXPECT_LE(threads.size(), 2u);
}

}  // namespace
}  // namespace ostavel
