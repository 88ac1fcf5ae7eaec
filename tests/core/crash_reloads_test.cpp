// How long the page waits to be loaded again after its process died, by when the crashes came.

#include "core/crash_reloads.h"

#include "fake_ports.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using namespace std::chrono_literals;

TEST(CrashReloads, DoublesWhileThePageDiesSoonAfterEachReloadAndForgivesAPageThatLived) {
    // Each row: how long after the previous crash this one comes, and the wait it is given.
    const std::pair<std::chrono::milliseconds, std::chrono::milliseconds> crashes[] = {
        {0ms, 0ms},         // the first crash reloads at once
        {100ms, 1s},        // dying 0.1 s after that reload
        {1100ms, 2s},       // 0.1 s after the reload due 1 s later
        {2100ms, 4s},
        {4100ms, 8s},
        {8100ms, 16s},
        {16100ms, 32s},
        {32100ms, 60s},     // a minute at most
        {60100ms, 60s},
        {60000ms + 29999ms, 60s},  // the reload's page lived just short of 30 s
        {60000ms + 30000ms, 0ms},  // it lived 30 s: trusted again
        {500ms, 1s},               // and dying soon again starts the doubling anew
    };
    testing::FakeClock clock;
    CrashReloads reloads(clock);
    int row = 0;
    for (const auto& [after, wait] : crashes) {
        clock.advance(after);
        EXPECT_EQ(reloads.wait_after_crash(), wait) << "crash " << row;
        ++row;
    }
}

TEST(CrashReloads, ACrashWhileTheReloadIsStillDueCountsAsSoon) {
    // A crash told before the reload was due (a second process ending) still waits longer.
    testing::FakeClock clock;
    CrashReloads reloads(clock);
    EXPECT_EQ(reloads.wait_after_crash(), 0ms);
    clock.advance(10ms);
    EXPECT_EQ(reloads.wait_after_crash(), 1s);
    EXPECT_EQ(reloads.wait_after_crash(), 2s);
}

}  // namespace
}  // namespace ostavel
