// When a delay has passed on the steady clock.

#include "core/steady_clock.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using namespace std::chrono_literals;

TEST(HasElapsed, AtLeastTheDelayNeverBackwardsNeverOverflowing) {
    const SteadyInstant since = SteadyInstant{} + 1h;
    const std::tuple<SteadyInstant, std::uint64_t, bool> cases[] = {
        {since, 0, true},
        {since + 799ms + 999999ns, 800, false},
        {since + 800ms, 800, true},
        {since + 5s, 800, true},
        {since - 1ns, 0, false},  // a stored instant later than now gives no duration
        {SteadyInstant::max(), UINT64_MAX, false},
        {SteadyInstant::max(), 9223368436854ULL, true},  // near the top of the range
    };
    for (const auto& [now, delay, passed] : cases) {
        EXPECT_EQ(has_elapsed(since, now, delay), passed) << (now - since).count() << " ns against " << delay;
    }
}

}  // namespace
}  // namespace ostavel
