// When a window fills a monitor.

#include "core/dock/full_screen_rule.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

constexpr MonitorRect kRight{1920, 0, 2560, 1440, 1.5};

TEST(FullScreenRule, AWindowCoversTheMonitorOnlyWithAllFourEdges) {
    struct Case {
        WindowRect window;
        bool covers;
    };
    const Case cases[] = {
        {{1920, 0, 2560, 1440}, true},     // exactly
        {{1910, -10, 2580, 1460}, true},   // a frame beyond every edge
        {{0, 0, 4480, 1440}, true},        // spanning both monitors
        {{1920, 0, 2560, 1439}, false},    // one row short: a maximised window under a panel
        {{1921, 0, 2560, 1440}, false},    // shifted
        {{1920, 30, 2560, 1410}, false},   // a work area
        {{0, 0, 1920, 1080}, false},       // the other monitor
        {{1920, 0, 0, 0}, false},          // empty
        {{-2147483647, 0, 4294967295u, 1440}, true},  // far edges past 32 bits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(covers_monitor(c.window, kRight), c.covers)
            << c.window.x << "," << c.window.y << " " << c.window.width << "x" << c.window.height;
    }
}

TEST(FullScreenRule, AWindowBelongsToTheMonitorOfItsCentre) {
    EXPECT_TRUE(centred_on({1920, 0, 2560, 1440}, kRight));
    EXPECT_TRUE(centred_on({1000, 0, 2000, 100}, kRight));  // mostly on the left, centre at 2000
    EXPECT_FALSE(centred_on({0, 0, 1920, 1080}, kRight));
    EXPECT_FALSE(centred_on({4000, 0, 1000, 100}, kRight));  // centre at 4500, past the right edge
}

}  // namespace
}  // namespace ostavel
