#pragma once
// Time for debounces, dwells and countdowns: a monotonic clock, never the wall clock, so that a
// change of the system time neither fires nor stalls them.

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

namespace ostavel {

using SteadyInstant = std::chrono::steady_clock::time_point;

class SteadyClock {
public:
    virtual ~SteadyClock() = default;
    virtual SteadyInstant now() = 0;
};

// Whether at least `delay_ms` have passed from `since` to `now`. A `since` later than `now`
// gives no duration at all, so nothing has passed; a delay too long to represent never passes.
inline bool has_elapsed(SteadyInstant since, SteadyInstant now, std::uint64_t delay_ms) {
    if (now < since) return false;
    using Millis = std::chrono::duration<std::uint64_t, std::milli>;
    constexpr auto kLongest = std::chrono::duration_cast<Millis>(SteadyInstant::duration::max());
    if (delay_ms > kLongest.count()) return false;
    return now - since >= std::chrono::duration_cast<SteadyInstant::duration>(Millis(delay_ms));
}

// Starts timing at `now`, and starts again when `now` lies before the start: a clock read that
// went back restarts the countdown rather than stretching it by the jump.
inline void start_timing(std::optional<SteadyInstant>& since, SteadyInstant now) {
    if (!since || now < *since) since = now;
}

}  // namespace ostavel
