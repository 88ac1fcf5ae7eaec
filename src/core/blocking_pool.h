#pragma once

#include "text/result.h"

#include <functional>

namespace ostavel {

// Where the asynchronous commands run their blocking work.
class BlockingPool {
public:
    virtual ~BlockingPool() = default;
    // Runs `job` on a thread of the pool; the failure says why it could not be queued.
    virtual Status submit(std::function<void()> job) = 0;
};

}  // namespace ostavel
