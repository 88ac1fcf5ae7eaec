// The edge watcher over a fake desktop and a fake clock: bands, dwell, hide countdown, panel,
// pauses, the tick guard and the loop thread.

#include "core/edge_watcher.h"
#include "core/dock_events.h"
#include "fake_ports.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using namespace std::chrono_literals;
using Events = std::vector<std::pair<std::string, std::string>>;

TEST(EdgeBand, ThreePixelsAlongTheConfiguredEdgeOfTheMonitor) {
    struct Case {
        DockEdge edge;
        ScreenPoint cursor;
        bool in_band;
    };
    const MonitorRect monitor{0, 0, 1920, 1080, 1.0};
    const Case cases[] = {
        {DockEdge::top, {500, 0}, true},       {DockEdge::top, {500, 2}, true},
        {DockEdge::top, {500, 3}, false},      {DockEdge::top, {1919, 1}, true},
        {DockEdge::top, {1920, 1}, false},     {DockEdge::top, {0, 0}, true},
        {DockEdge::right, {1917, 500}, true},  {DockEdge::right, {1919, 500}, true},
        {DockEdge::right, {1916, 500}, false}, {DockEdge::right, {1919, 1080}, false},
        {DockEdge::left, {0, 1079}, true},     {DockEdge::left, {2, 500}, true},
        {DockEdge::left, {3, 500}, false},     {DockEdge::left, {0, 0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(in_edge_band(monitor, c.edge, c.cursor), c.in_band)
            << to_string(c.edge) << " " << c.cursor.x << "," << c.cursor.y;
    }
    // A monitor to the right of another has its own left band.
    EXPECT_TRUE(in_edge_band({1920, -100, 1280, 1024, 1.0}, DockEdge::left, {1921, -100}));
    EXPECT_FALSE(in_edge_band({1920, -100, 1280, 1024, 1.0}, DockEdge::left, {1921, 924}));
}

class Watcher : public ::testing::Test {
protected:
    Watcher() {
        fake_.desktop.monitor_list = std::vector<MonitorRect>{{0, 0, 1920, 1080, 1.0}, {1920, 0, 1280, 1024, 1.0}};
        fake_.desktop.move_cursor(800, 600);
    }
    std::chrono::milliseconds tick_after(std::chrono::milliseconds wait) {
        clock_.advance(wait);
        return watcher_.tick();
    }
    // Reveals the dock the way a click on the tray would, with the cursor inside the ribbon.
    void reveal() {
        fake_.desktop.move_cursor(800, 10);
        set_dock_expanded(fake_.dock, true);
        fake_.events.take();
    }

    AppState state_{"/nowhere"};
    testing::FakeDock fake_{state_};
    testing::FakeClock clock_;
    EdgeWatcher watcher_{fake_.dock, clock_};
};

TEST_F(Watcher, ARestOnTheEdgeForTheRevealDelayRevealsTheDock) {
    EXPECT_EQ(watcher_.tick(), 120ms);
    fake_.desktop.move_cursor(800, 1);
    EXPECT_EQ(watcher_.tick(), 30ms);
    EXPECT_EQ(tick_after(349ms), 30ms);
    EXPECT_FALSE(state_.expanded);
    EXPECT_EQ(tick_after(1ms), 30ms);
    EXPECT_TRUE(state_.expanded);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 96}));
    EXPECT_EQ(fake_.window.shows, 1);
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://edge-enter", "null"}}));
}

TEST_F(Watcher, OneTickOutsideTheBandStartsTheDwellAgain) {
    fake_.desktop.move_cursor(800, 0);
    watcher_.tick();
    tick_after(340ms);
    fake_.desktop.move_cursor(800, 3);
    EXPECT_EQ(watcher_.tick(), 120ms);
    fake_.desktop.move_cursor(800, 0);
    tick_after(30ms);
    tick_after(349ms);
    EXPECT_FALSE(state_.expanded);
    tick_after(1ms);
    EXPECT_TRUE(state_.expanded);
}

TEST_F(Watcher, ARevealDelayOfZeroRevealsOnTheFirstTickAndEveryMonitorHasItsBand) {
    state_.settings.revealDelayMs = 0;
    state_.settings.edge = DockEdge::left;
    fake_.desktop.move_cursor(1921, 500);  // the second monitor's left edge
    EXPECT_EQ(watcher_.tick(), 30ms);
    EXPECT_TRUE(state_.expanded);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 200, 1024}));
}

TEST_F(Watcher, NoCursorOrNoMonitorEndsTheTickQuietly) {
    state_.settings.revealDelayMs = 0;
    fake_.desktop.cursor.reset();
    EXPECT_EQ(watcher_.tick(), 120ms);
    fake_.desktop.move_cursor(800, 0);
    fake_.desktop.monitor_list.reset();
    EXPECT_EQ(watcher_.tick(), 120ms);
    fake_.desktop.monitor_list = std::vector<MonitorRect>{};
    EXPECT_EQ(watcher_.tick(), 120ms);
    EXPECT_FALSE(state_.expanded);
    EXPECT_TRUE(fake_.events.take().empty());
}

TEST_F(Watcher, TheRibbonHidesAfterTheCursorStayedAwayForTheHideDelay) {
    reveal();
    fake_.window.rect = WindowRect{0, 0, 1920, 96};
    fake_.desktop.move_cursor(800, 400);
    EXPECT_EQ(watcher_.tick(), 120ms);
    tick_after(899ms);
    EXPECT_TRUE(state_.expanded);
    EXPECT_EQ(tick_after(1ms), 120ms);
    EXPECT_FALSE(state_.expanded);
    EXPECT_EQ(fake_.window.hides, 1);
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "false"}}));
    EXPECT_FALSE(state_.leave_since.has_value());
}

TEST_F(Watcher, AReturnInsideCancelsTheCountdown) {
    reveal();
    fake_.window.rect = WindowRect{0, 0, 1920, 96};
    fake_.desktop.move_cursor(800, 96);  // the row just below the window is outside
    watcher_.tick();
    clock_.advance(800ms);
    fake_.desktop.move_cursor(800, 95);
    watcher_.tick();
    EXPECT_FALSE(state_.leave_since.has_value());
    fake_.desktop.move_cursor(800, 400);
    watcher_.tick();
    tick_after(800ms);
    EXPECT_TRUE(state_.expanded);
    tick_after(100ms);
    EXPECT_FALSE(state_.expanded);
}

TEST_F(Watcher, AnOpenPanelNeverHidesAndAFullDelayPassesAfterItCloses) {
    reveal();
    fake_.window.rect = WindowRect{0, 0, 1920, 96};
    fake_.desktop.move_cursor(800, 900);  // outside the panel too
    watcher_.tick();
    clock_.advance(500ms);
    set_dock_panel(fake_.dock, true);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(watcher_.tick(), 120ms);
        clock_.advance(1s);
    }
    EXPECT_TRUE(state_.expanded);
    EXPECT_FALSE(state_.leave_since.has_value());

    state_.panel_open = false;
    watcher_.tick();
    tick_after(899ms);
    EXPECT_TRUE(state_.expanded);
    tick_after(1ms);
    EXPECT_FALSE(state_.expanded);
}

TEST_F(Watcher, WithoutTheWindowTheRibbonIsLeftAlone) {
    reveal();
    fake_.desktop.window = nullptr;
    fake_.desktop.move_cursor(800, 400);
    state_.settings.hideDelayMs = 0;
    EXPECT_EQ(watcher_.tick(), 120ms);
    EXPECT_TRUE(state_.expanded);
}

TEST_F(Watcher, AFailedTickIsReportedOnceSkipsTheBeatAndRestartsTheDwell) {
    fake_.desktop.move_cursor(800, 0);
    watcher_.tick();
    clock_.advance(300ms);
    fake_.desktop.tick_failure = true;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(watcher_.guarded_tick(), 120ms);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[ostavel] poller tick panicked — bỏ qua 1 nhịp, app vẫn chạy\n");

    fake_.desktop.tick_failure = false;
    EXPECT_EQ(watcher_.guarded_tick(), 30ms);
    clock_.advance(100ms);
    watcher_.guarded_tick();
    EXPECT_FALSE(state_.expanded) << "the dwell began again after the failed beat";
    clock_.advance(250ms);
    watcher_.guarded_tick();
    EXPECT_TRUE(state_.expanded);
}

TEST_F(Watcher, TheLoopThreadKeepsTickingAndStopsWhenAsked) {
    state_.settings.revealDelayMs = 0;
    fake_.desktop.move_cursor(800, 0);
    {
        SleepingPause pauses;
        std::jthread thread = start_edge_watcher(fake_.dock, clock_, pauses);
        auto deadline = std::chrono::steady_clock::now() + 1s;
        while ((!state_.expanded || fake_.desktop.cursor_read_count() < 3) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
    }
    EXPECT_TRUE(state_.expanded);
    EXPECT_GE(fake_.desktop.cursor_read_count(), 3);
    EXPECT_EQ(fake_.events.take().front(), (std::pair<std::string, std::string>{"ostavel://edge-enter", "null"}));
}

}  // namespace
}  // namespace ostavel
