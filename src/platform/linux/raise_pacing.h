#pragma once
// How soon the edge sentinels may be raised again. Another program's window may raise itself
// whenever ours are restacked (a second dock's sentinels along the same edge): each raised at
// once, the two would trade raises as fast as the X server can, a core's worth of CPU between
// them. A raise needed soon after the last one waits twice as long as that one did, up to
// kLongestGap; a raise needed after a calm second is made at once.

#include <chrono>

namespace ostavel {

class RaisePacing {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr Clock::duration kFirstGap = std::chrono::milliseconds(100);
    static constexpr Clock::duration kLongestGap = std::chrono::seconds(10);
    static constexpr Clock::duration kCalm = std::chrono::seconds(1);

    // The earliest time for the next raise: already past once things are calm.
    Clock::time_point allowed_at() const { return last_ + gap_; }
    void raised(Clock::time_point now);

private:
    Clock::time_point last_{};
    Clock::duration gap_{};
};

}  // namespace ostavel
