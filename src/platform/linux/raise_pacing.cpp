/*
 * Doubles the gap while raises keep coming soon: 0, 100 ms, 200 ms, up to 10 s.
 */
#include "platform/linux/raise_pacing.h"

#include <algorithm>

namespace ostavel {

void RaisePacing::raised(Clock::time_point now) {
    bool soon = now - last_ <= gap_ + kCalm;
    gap_ = soon ? std::clamp(2 * gap_, kFirstGap, kLongestGap) : Clock::duration::zero();
    last_ = now;
}

}  // namespace ostavel
