// The dock's thickness and rectangle for each edge and state.

#include "core/dock/dock_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostavel {
namespace {

// Checks how the dock's thickness is worked out, how it becomes a rectangle on a monitor, and
// which points a monitor holds. The thickness already includes the monitor's scale, so the
// rectangle cases use it as it stands. The order of the factors shows in the result: 200 x 1.15 x
// 1.25 ends just under 287.5 and gives 287, while multiplying the two factors first would give
// 288.
TEST(DockThickness, BaseTimesSizeFactorFirstThenScaleFactorRoundedHalfAwayFromZero) {
    struct Case {
        double base, ui_scale, scale_factor;
        std::uint32_t thickness;
    };
    const Case cases[] = {
        {200, 1.15, 1.25, 287},  // 287.49999999999994, not 288
        {96, 1.0, 1.0, 96},          {200, 1.0, 1.5, 300},
        {560, 1.0, 1.5, 840},        {96, 2.0, 1.0, 115},             // size factor used as 1.2: 115.2
        {96, 0.5, 1.0, 77},                                           // as 0.8: 76.8
        {96, 1.0, 1.25, 120},        {200, 0.8, 1.0 / 320, 1},        // never below one pixel
        {200, 1.0, 0.0, 1},          {200, 1.0, 1e300, 4294967295u},  // saturated
        {200, 1.0, std::nan(""), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dock_thickness(c.base, c.ui_scale, c.scale_factor), c.thickness)
            << c.base << " x " << c.ui_scale << " x " << c.scale_factor;
    }
    EXPECT_EQ(ribbon_thickness(DockEdge::top), 96);
    EXPECT_EQ(ribbon_thickness(DockEdge::left), 200);
    EXPECT_EQ(ribbon_thickness(DockEdge::right), 200);
}

TEST(DockRect, AStripAlongTheEdgeNoLargerThanTheMonitor) {
    struct Case {
        MonitorRect monitor;
        DockEdge edge;
        std::uint32_t thickness;
        WindowRect rect;
    };
    // On the right edge x is the monitor's far side less the thickness: 1920 + 2560 - 300 = 4180.
    // The thickness is cut to the monitor first, so 5000 on a width of 1280 becomes 1280 and x
    // stays at -1280.
    const Case cases[] = {
        {{0, 0, 1920, 1080, 1.0}, DockEdge::top, 96, {0, 0, 1920, 96}},
        {{1920, 0, 2560, 1440, 1.5}, DockEdge::right, 300, {4180, 0, 300, 1440}},
        {{0, 0, 1920, 1080, 1.25}, DockEdge::left, 287, {0, 0, 287, 1080}},
        {{0, 0, 1280, 720, 1.5}, DockEdge::top, 840, {0, 0, 1280, 720}},
        {{-1280, -200, 1280, 720, 1.0}, DockEdge::right, 5000, {-1280, -200, 1280, 720}},
        {{-1280, -200, 1280, 720, 1.0}, DockEdge::left, 200, {-1280, -200, 200, 720}},
    };
    for (const auto& c : cases) EXPECT_EQ(dock_rect(c.monitor, c.edge, c.thickness), c.rect);
}

TEST(MonitorContains, LeftAndTopEdgesInRightAndBottomOut) {
    MonitorRect monitor{-1920, 0, 1920, 1080, 1.0};
    EXPECT_TRUE(monitor_contains(monitor, {-1920, 0}));
    EXPECT_TRUE(monitor_contains(monitor, {-1, 1079}));
    EXPECT_FALSE(monitor_contains(monitor, {0, 0}));
    EXPECT_FALSE(monitor_contains(monitor, {-1921, 5}));
    EXPECT_FALSE(monitor_contains(monitor, {-5, 1080}));
    EXPECT_FALSE(monitor_contains(monitor, {-5, -1}));
    // 2147483000 + 4000 does not fit a 32-bit int, yet the point lies only 647 pixels in, so it
    // counts as inside.
    EXPECT_TRUE(monitor_contains({2147483000, 0, 4000, 10, 1.0}, {2147483647, 5}));  // no overflow at the far edge
}

}  // namespace
}  // namespace ostavel
