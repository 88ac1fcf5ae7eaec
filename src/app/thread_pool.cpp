/*
 * Runs submitted jobs on a fixed set of threads that share one queue. mutex_ guards jobs_ and
 * closing_; queued_ wakes one worker for a new job and all of them at closing.
 */
#include "app/thread_pool.h"

namespace ostavel {

ThreadPool::ThreadPool(std::size_t threads) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    queued_.notify_all();
    for (auto& thread : threads_) thread.join();
}

Status ThreadPool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (closing_) return Error{"the blocking pool is shutting down"};
        jobs_.push_back(std::move(job));
    }
    queued_.notify_one();
    return {};
}

void ThreadPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
            // The wait ends only for a job or for closing, so an empty queue here means closing:
            // queued jobs are run before a thread leaves.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the lock, so that other workers can take jobs and a job can submit another.
        job();
    }
}

}  // namespace ostavel
