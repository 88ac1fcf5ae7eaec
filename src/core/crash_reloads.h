#pragma once
// When to load the page again after its process died. Once at once; but a page that kills its
// process on every load would otherwise be reloaded in a tight loop, so each crash that follows
// soon after the last reload waits twice as long as the one before, up to a minute. A page that
// has lived a while is trusted again: its next crash reloads at once.

#include "core/steady_clock.h"

#include <chrono>
#include <optional>
#include <string>

namespace ostavel {

inline constexpr std::chrono::milliseconds kFirstCrashWait{1000};
inline constexpr std::chrono::milliseconds kLongestCrashWait{60'000};
// How long a reloaded page must live for its next crash to count as a first one.
inline constexpr std::chrono::milliseconds kCrashForgiven{30'000};

class CrashReloads {
public:
    explicit CrashReloads(SteadyClock& clock) : clock_(clock) {}

    // The page's process died now: how long to wait before loading the page again.
    std::chrono::milliseconds wait_after_crash();

private:
    SteadyClock& clock_;
    std::optional<SteadyInstant> reloaded_at_;  // when the last crash's reload was due
    std::chrono::milliseconds last_wait_{0};
};

// The line on standard error when a reload waits `wait`.
std::string crash_wait_report(std::chrono::milliseconds wait);

}  // namespace ostavel
