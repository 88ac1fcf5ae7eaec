#pragma once
// The blocking pool of the asynchronous commands: a few threads that take jobs in order. With one
// thread, the jobs run one at a time in the order they were submitted. Its destruction runs the
// jobs still queued and joins the threads.

#include "core/blocking_pool.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ostavel {

class ThreadPool : public BlockingPool {
public:
    explicit ThreadPool(std::size_t threads);
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    Status submit(std::function<void()> job) override;

private:
    void work();

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> jobs_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace ostavel
