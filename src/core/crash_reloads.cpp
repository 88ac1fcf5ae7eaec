/*
 * Carries the last wait and the time its reload was due from one crash to the next, and works out
 * each new wait from those two.
 */
#include "core/crash_reloads.h"

#include <algorithm>

namespace ostavel {

std::chrono::milliseconds CrashReloads::wait_after_crash() {
    SteadyInstant now = clock_.now();
    bool soon = reloaded_at_ && !has_elapsed(*reloaded_at_, now, static_cast<std::uint64_t>(kCrashForgiven.count()));
    if (!soon) {
        last_wait_ = std::chrono::milliseconds(0);
    } else if (last_wait_.count() == 0) {
        last_wait_ = kFirstCrashWait;
    } else {
        // Crashes in a row wait 0, 1, 2, 4, 8, 16, 32, then 60 s, since 64 is cut.
        last_wait_ = std::min(last_wait_ * 2, kLongestCrashWait);
    }
    // Counted from the end of the wait, so the wait itself is not taken for time the page lived.
    reloaded_at_ = now + last_wait_;
    return last_wait_;
}

std::string crash_wait_report(std::chrono::milliseconds wait) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait).count();
    return "the page's process keeps ending; loading the page again in " + std::to_string(seconds) + " s";
}

}  // namespace ostavel
