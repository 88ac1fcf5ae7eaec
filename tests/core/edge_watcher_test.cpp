// The edge watcher over a fake desktop and a fake clock: bands, dwell, hide countdown, panel,
// what it waits for, the tick guard and the loop thread.

#include "core/dock/dock_events.h"
#include "core/dock/edge_watcher.h"
#include "fake_ports.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostavel {
namespace {

using namespace std::chrono_literals;
using Events = std::vector<std::pair<std::string, std::string>>;

// The two monitors of the fixture below, edge top.
const std::vector<WindowRect> kTopBands{{0, 0, 1920, 3}, {1920, 0, 1280, 3}};
const WatcherWait kUntilBand{std::nullopt, kTopBands, std::nullopt};
const WatcherWait kDwell{30ms, kTopBands, std::nullopt};
const WatcherWait kPoll{120ms, {}, std::nullopt};

// A look while the ribbon shows, which hands on where it found the pointer.
WatcherWait ribbon_poll(ScreenPoint pointer) { return {120ms, {}, pointer}; }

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
    WatcherWait tick_after(std::chrono::milliseconds wait) {
        clock_.advance(wait);
        return watcher_.tick();
    }
    // Reveals the dock the way a click on the tray would, with the cursor inside the ribbon.
    void reveal() {
        fake_.desktop.move_cursor(800, 10);
        dock_.set_expanded(true);
        fake_.events.take();
    }

    testing::FakeDock fake_;
    DockController& dock_ = fake_.dock;
    testing::FakeClock clock_;
    EdgeWatcher watcher_{fake_.dock, clock_};
};

TEST_F(Watcher, ARestOnTheEdgeForTheRevealDelayRevealsTheDock) {
    EXPECT_EQ(watcher_.tick(), kUntilBand);
    fake_.desktop.move_cursor(800, 1);
    EXPECT_EQ(watcher_.tick(), kDwell);
    EXPECT_EQ(tick_after(349ms), kDwell);
    EXPECT_FALSE(dock_.expanded());
    EXPECT_EQ(tick_after(1ms), kDwell);
    EXPECT_TRUE(dock_.expanded());
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 96}));
    EXPECT_EQ(fake_.window.shows, 1);
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://edge-enter", "null"}}));
}

TEST_F(Watcher, OneTickOutsideTheBandStartsTheDwellAgain) {
    fake_.desktop.move_cursor(800, 0);
    watcher_.tick();
    tick_after(340ms);
    fake_.desktop.move_cursor(800, 3);
    EXPECT_EQ(watcher_.tick(), kUntilBand);
    fake_.desktop.move_cursor(800, 0);
    tick_after(30ms);
    tick_after(349ms);
    EXPECT_FALSE(dock_.expanded());
    tick_after(1ms);
    EXPECT_TRUE(dock_.expanded());
}

TEST_F(Watcher, ARevealDelayOfZeroRevealsOnTheFirstTickAndEveryMonitorHasItsBand) {
    fake_.edit_settings([](Settings& s) { s.revealDelayMs = 0; });
    fake_.edit_settings([](Settings& s) { s.edge = DockEdge::left; });
    fake_.desktop.move_cursor(1921, 500);  // the second monitor's left edge
    EXPECT_EQ(watcher_.tick().pause, 30ms);
    EXPECT_TRUE(dock_.expanded());
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 200, 1024}));
}

TEST_F(Watcher, AHiddenDockAwayFromTheEdgesWaitsForTheBandsOfEveryMonitor) {
    struct Case {
        DockEdge edge;
        std::vector<WindowRect> bands;
    };
    const Case cases[] = {
        {DockEdge::top, kTopBands},
        {DockEdge::left, {{0, 0, 3, 1080}, {1920, 0, 3, 1024}}},
        {DockEdge::right, {{1917, 0, 3, 1080}, {3197, 0, 3, 1024}}},
    };
    for (const auto& c : cases) {
        fake_.edit_settings([&](Settings& s) { s.edge = c.edge; });
        EXPECT_EQ(watcher_.tick(), (WatcherWait{std::nullopt, c.bands, std::nullopt})) << to_string(c.edge);
    }
    // The bands' own pixels are the bands the rules count.
    for (const auto& c : cases) {
        for (const auto& band : c.bands) {
            MonitorRect monitor =
                band.x < 1920 ? MonitorRect{0, 0, 1920, 1080, 1.0} : MonitorRect{1920, 0, 1280, 1024, 1.0};
            EXPECT_TRUE(in_edge_band(monitor, c.edge, {band.x, band.y}));
            EXPECT_TRUE(
                in_edge_band(monitor, c.edge,
                             {static_cast<int>(band.x + band.width - 1), static_cast<int>(band.y + band.height - 1)}));
        }
    }
    EXPECT_EQ(fake_.desktop.cursor_read_count(), 3) << "one look per tick, none in between";
}

TEST_F(Watcher, ACursorOnNoMonitorIsInNoBandAndAnUnknownCursorOrMonitorListIsPolled) {
    fake_.edit_settings([](Settings& s) { s.revealDelayMs = 0; });
    fake_.desktop.move_cursor(-5000, 0);  // a desktop that cannot see the pointer says so
    EXPECT_EQ(watcher_.tick(), kUntilBand);
    fake_.desktop.cursor.reset();
    EXPECT_EQ(watcher_.tick(), kPoll);
    fake_.desktop.move_cursor(800, 0);
    fake_.desktop.change_monitors(std::nullopt);
    EXPECT_EQ(watcher_.tick(), kPoll);
    // A listing that found nothing is tried again at every look, with no further change heard of.
    fake_.desktop.monitor_list = std::vector<MonitorRect>{};
    EXPECT_EQ(watcher_.tick(), kPoll);
    fake_.desktop.window = nullptr;
    fake_.desktop.monitor_list = std::vector<MonitorRect>{{0, 0, 1920, 1080, 1.0}};
    EXPECT_EQ(watcher_.tick(), kPoll);
    EXPECT_FALSE(dock_.expanded());
    EXPECT_TRUE(fake_.events.take().empty());
}

TEST_F(Watcher, TheRibbonHidesAfterTheCursorStayedAwayForTheHideDelay) {
    reveal();
    fake_.window.rect = WindowRect{0, 0, 1920, 96};
    fake_.desktop.move_cursor(800, 400);
    int reads = fake_.desktop.cursor_read_count();
    EXPECT_EQ(watcher_.tick(), ribbon_poll({800, 400}));
    EXPECT_EQ(fake_.desktop.cursor_read_count(), reads + 1) << "one look at the pointer per tick";
    fake_.desktop.move_cursor(800, 500);
    EXPECT_EQ(tick_after(899ms), ribbon_poll({800, 500}));
    EXPECT_TRUE(dock_.expanded());
    EXPECT_EQ(tick_after(1ms), ribbon_poll({800, 500}));
    EXPECT_FALSE(dock_.expanded());
    EXPECT_EQ(fake_.window.hides, 1);
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "false"}}));
    EXPECT_FALSE(dock_.hide_countdown_running());
}

TEST_F(Watcher, ADockShownOnAMonitorThatIsGoneHidesAndItsBandRevealsNothing) {
    fake_.edit_settings([](Settings& s) { s.revealDelayMs = 0; });
    fake_.desktop.move_cursor(2500, 0);
    watcher_.tick();
    ASSERT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 1280, 96}));
    fake_.events.take();

    // The second monitor is unplugged with the pointer still where the ribbon was.
    fake_.desktop.move_cursor(2500, 40);
    fake_.desktop.change_monitors(std::vector<MonitorRect>{{0, 0, 1920, 1080, 1.0}});
    EXPECT_EQ(watcher_.tick(), (WatcherWait{std::nullopt, {{0, 0, 1920, 3}}, std::nullopt}));
    EXPECT_FALSE(dock_.expanded());
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "false"}}));

    fake_.desktop.move_cursor(2500, 0);
    watcher_.tick();
    tick_after(1s);
    EXPECT_FALSE(dock_.expanded()) << "no reveal on the band of a monitor that is gone";
    fake_.desktop.move_cursor(500, 0);
    watcher_.tick();
    EXPECT_TRUE(dock_.expanded());
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 96}));
}

TEST_F(Watcher, TheMonitorsAreReadAgainOnlyAfterADisplayChangeOrForAReveal) {
    watcher_.tick();
    reveal();
    fake_.window.rect = WindowRect{0, 0, 1920, 96};
    int reads = fake_.desktop.monitor_reads;
    for (int i = 0; i < 5; ++i) tick_after(120ms);
    EXPECT_EQ(fake_.desktop.monitor_reads, reads) << "a shown dock, no display change";

    // The first monitor now ends at x 1280: the ribbon still shown there follows it.
    fake_.desktop.change_monitors(std::vector<MonitorRect>{{0, 0, 1280, 1024, 1.0}, {1280, 0, 1920, 1080, 1.0}});
    tick_after(120ms);
    EXPECT_EQ(fake_.desktop.monitor_reads, reads + 1);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1280, 96}));
    tick_after(120ms);
    EXPECT_EQ(fake_.desktop.monitor_reads, reads + 1);

    // A scale changed with no display change told: the reveal looks at the monitors of now.
    dock_.set_expanded(false);
    fake_.edit_settings([](Settings& s) { s.revealDelayMs = 0; });
    fake_.desktop.monitor_list = std::vector<MonitorRect>{{0, 0, 1280, 1024, 2.0}, {1280, 0, 1920, 1080, 1.0}};
    fake_.desktop.move_cursor(500, 0);
    watcher_.tick();
    ASSERT_TRUE(dock_.expanded());
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1280, 192}));
}

TEST_F(Watcher, AClockThatWentBackAnHourStallsNeitherTheRevealNorTheHide) {
    // The rest on the edge has begun when the clock goes back.
    fake_.desktop.move_cursor(800, 0);
    watcher_.tick();
    tick_after(200ms);
    clock_.advance(-1h);
    watcher_.tick();
    tick_after(349ms);
    EXPECT_FALSE(dock_.expanded());
    tick_after(1ms);
    EXPECT_TRUE(dock_.expanded());

    // And the hide countdown.
    fake_.window.rect = WindowRect{0, 0, 1920, 96};
    fake_.desktop.move_cursor(800, 400);
    watcher_.tick();
    tick_after(500ms);
    clock_.advance(-1h);
    watcher_.tick();
    tick_after(899ms);
    EXPECT_TRUE(dock_.expanded());
    tick_after(1ms);
    EXPECT_FALSE(dock_.expanded());
}

TEST_F(Watcher, AReturnInsideCancelsTheCountdown) {
    reveal();
    fake_.window.rect = WindowRect{0, 0, 1920, 96};
    fake_.desktop.move_cursor(800, 96);  // the row just below the window is outside
    watcher_.tick();
    clock_.advance(800ms);
    fake_.desktop.move_cursor(800, 95);
    watcher_.tick();
    EXPECT_FALSE(dock_.hide_countdown_running());
    fake_.desktop.move_cursor(800, 400);
    watcher_.tick();
    tick_after(800ms);
    EXPECT_TRUE(dock_.expanded());
    tick_after(100ms);
    EXPECT_FALSE(dock_.expanded());
}

TEST_F(Watcher, AnOpenPanelNeverHidesAndAFullDelayPassesAfterItCloses) {
    reveal();
    fake_.window.rect = WindowRect{0, 0, 1920, 96};
    fake_.desktop.move_cursor(800, 900);  // outside the panel too
    watcher_.tick();
    clock_.advance(500ms);
    dock_.set_panel(true);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(watcher_.tick(), (WatcherWait{std::nullopt, {}, ScreenPoint{800, 900}}))
            << "nothing to look for until the panel closes";
        clock_.advance(1s);
    }
    EXPECT_TRUE(dock_.expanded());
    EXPECT_FALSE(dock_.hide_countdown_running());

    dock_.set_panel(false);
    watcher_.tick();
    tick_after(899ms);
    EXPECT_TRUE(dock_.expanded());
    tick_after(1ms);
    EXPECT_FALSE(dock_.expanded());
}

TEST_F(Watcher, WithoutTheWindowTheRibbonIsLeftAlone) {
    reveal();
    fake_.desktop.window = nullptr;
    fake_.desktop.move_cursor(800, 400);
    fake_.edit_settings([](Settings& s) { s.hideDelayMs = 0; });
    EXPECT_EQ(watcher_.tick(), ribbon_poll({800, 400}));
    EXPECT_TRUE(dock_.expanded());
}

TEST_F(Watcher, AFailedTickIsReportedOnceSkipsTheBeatAndRestartsTheDwell) {
    fake_.desktop.move_cursor(800, 0);
    watcher_.tick();
    clock_.advance(300ms);
    fake_.desktop.tick_failure = true;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(watcher_.guarded_tick(), kPoll);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[ostavel] poller tick panicked — bỏ qua 1 nhịp, app vẫn chạy\n");

    fake_.desktop.tick_failure = false;
    EXPECT_EQ(watcher_.guarded_tick(), kDwell);
    clock_.advance(100ms);
    watcher_.guarded_tick();
    EXPECT_FALSE(dock_.expanded()) << "the dwell began again after the failed beat";
    clock_.advance(250ms);
    watcher_.guarded_tick();
    EXPECT_TRUE(dock_.expanded());
}

// Plays the watcher's waits on the fake clock: a pause passes at once, a wait with no pause
// lasts until wake(). Counts those sleeps so that a test can wait for the watcher to be asleep.
class ScriptedWaiter final : public PauseWaiter {
public:
    explicit ScriptedWaiter(testing::FakeClock& clock) : clock_(clock) {}

    void wait(const WatcherWait& what, std::stop_token stop) override {
        std::unique_lock lock(lock_);
        waits_.push_back(what);
        if (what.pause) {
            clock_.advance(*what.pause);
            return;
        }
        ++sleeps_;
        changed_.notify_all();
        changed_.wait(lock, stop, [this] { return wake_pending_; });
        wake_pending_ = false;
    }
    void wake() override {
        std::lock_guard lock(lock_);
        wake_pending_ = true;
        changed_.notify_all();
    }
    bool await_sleeps(int count) {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, 5s, [&] { return sleeps_ >= count; });
    }
    std::vector<WatcherWait> waits() {
        std::lock_guard lock(lock_);
        return waits_;
    }

private:
    testing::FakeClock& clock_;
    std::mutex lock_;
    std::condition_variable_any changed_;
    std::vector<WatcherWait> waits_;
    int sleeps_ = 0;
    bool wake_pending_ = false;
};

TEST_F(Watcher, AsleepAwayFromTheEdgesUntilARevealFromElsewhereThenTheCountdownRunsAndItSleepsAgain) {
    fake_.desktop.move_cursor(800, 600);
    ScriptedWaiter waiter(clock_);
    std::jthread thread = start_edge_watcher(fake_.dock, clock_, waiter);
    ASSERT_TRUE(waiter.await_sleeps(1));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(fake_.desktop.cursor_read_count(), 1) << "no look while asleep";
    EXPECT_EQ(waiter.waits(), (std::vector<WatcherWait>{kUntilBand}));

    // The tray reveals the dock; the cursor stays away from it, so the hide countdown must run.
    dock_.toggle();
    ASSERT_TRUE(waiter.await_sleeps(2));
    EXPECT_FALSE(dock_.expanded());
    // The watcher may hide the dock before the tray has told the page about the reveal.
    Events events = fake_.events.take();
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (Events{{"ostavel://tray-toggle", "false"}, {"ostavel://tray-toggle", "true"}}));
    // 900 ms of countdown in 120 ms looks: the look at 960 ms hides the dock, and the watcher
    // goes back to sleep. (Its own hide wakes it once more, which costs one look.)
    auto waits = waiter.waits();
    ASSERT_GE(waits.size(), 11u);
    EXPECT_EQ(std::vector<WatcherWait>(waits.begin() + 1, waits.begin() + 10), std::vector<WatcherWait>(9, ribbon_poll({800, 600})));
    EXPECT_EQ(waits[10], kUntilBand);
}

TEST_F(Watcher, EveryChangeOfTheDockOrItsSettingsWakesTheWatcher) {
    int wakes = 0;
    dock_.on_change([&wakes] { ++wakes; });
    dock_.set_expanded(true);
    EXPECT_EQ(wakes, 1);
    dock_.set_panel(true);
    EXPECT_EQ(wakes, 2);
    dock_.set_expanded(false);
    EXPECT_EQ(wakes, 3);
    dock_.relayout();  // a hidden dock too: the edge may have moved
    EXPECT_EQ(wakes, 4);
}

TEST(SleepingPause, PollsWhereItWouldWaitForABandAndAWakeEndsAWaitAtOnce) {
    SleepingPause pauses;
    std::stop_source stop;
    auto started = std::chrono::steady_clock::now();
    pauses.wait(WatcherWait{std::nullopt, kTopBands, std::nullopt}, stop.get_token());
    auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 120ms);
    EXPECT_LT(waited, 1s);

    pauses.wake();
    started = std::chrono::steady_clock::now();
    pauses.wait(WatcherWait{10s, {}, std::nullopt}, stop.get_token());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

TEST_F(Watcher, ACursorAlreadyOnTheEdgeRevealsTheDockBeforeTheWatcherHasStarted) {
    // At start the caller's thread is about to be held by the page's load: the first look must
    // not wait for the watcher's own thread.
    fake_.edit_settings([](Settings& s) { s.revealDelayMs = 0; });
    fake_.desktop.move_cursor(800, 0);
    SleepingPause pauses;
    std::jthread thread = start_edge_watcher(fake_.dock, clock_, pauses);
    EXPECT_TRUE(dock_.expanded());
    EXPECT_EQ(fake_.events.take().front(), (std::pair<std::string, std::string>{"ostavel://edge-enter", "null"}));
}

TEST_F(Watcher, TheLoopThreadKeepsTickingAndStopsWhenAsked) {
    fake_.edit_settings([](Settings& s) { s.revealDelayMs = 0; });
    fake_.desktop.move_cursor(800, 0);
    {
        SleepingPause pauses;
        std::jthread thread = start_edge_watcher(fake_.dock, clock_, pauses);
        auto deadline = std::chrono::steady_clock::now() + 1s;
        while ((!dock_.expanded() || fake_.desktop.cursor_read_count() < 3) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
    }
    EXPECT_TRUE(dock_.expanded());
    EXPECT_GE(fake_.desktop.cursor_read_count(), 3);
    EXPECT_EQ(fake_.events.take().front(), (std::pair<std::string, std::string>{"ostavel://edge-enter", "null"}));
}

}  // namespace
}  // namespace ostavel
