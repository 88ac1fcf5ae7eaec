#pragma once

#include "core/steady_clock.h"

namespace ostavel {

// The process's monotonic clock.
class SystemSteadyClock : public SteadyClock {
public:
    SteadyInstant now() override { return std::chrono::steady_clock::now(); }
};

}  // namespace ostavel
