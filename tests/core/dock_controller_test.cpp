// Revealing, hiding and laying out the dock through the desktop's ports.

#include "core/dock/dock_controller.h"
#include "core/dock/dock_events.h"
#include "fake_ports.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostavel {
namespace {

using Events = std::vector<std::pair<std::string, std::string>>;

// Each test changes the fake desktop, calls the controller, then reads what reached the window and
// the page. The controller looks at the desktop anew on every reveal, so monitors, cursor and
// window can be swapped between calls. Taking the events also empties them, which is why several
// tests take once just to discard what the setup sent.
class DockControl : public ::testing::Test {
protected:
    DockControl() {
        fake_.desktop.monitor_list = std::vector<MonitorRect>{kPrimary, kSecond};
        fake_.desktop.primary = kPrimary;
    }
    // Reports the pointer as outside at time zero, which starts the countdown on a shown ribbon.
    // On a hidden dock the assertion holds with no countdown running, so a test that depends on
    // one has to check for it.
    void start_hide_countdown() {
        dock_.pointer_seen(false, SteadyInstant{});
        ASSERT_TRUE(dock_.hide_countdown_running() || !dock_.expanded());
    }

    // The monitors touch at x = 1920 and differ in scale, so a placed rectangle shows which one
    // was used: a top ribbon is 96 thick on the first and 96 × 1.5 = 144 on the second.
    static constexpr MonitorRect kPrimary{0, 0, 1920, 1080, 1.0};
    static constexpr MonitorRect kSecond{1920, 0, 2560, 1440, 1.5};
    testing::FakeDock fake_;
    // An alias into fake_, which owns the controller together with the ports it works on.
    DockController& dock_ = fake_.dock;
};

// At the right edge the ribbon is 200 × 1.5 = 300 wide and ends where the monitor does: 1920 +
// 2560 - 300 = 4180.
TEST_F(DockControl, ARevealGoesToTheMonitorUnderTheCursorAtRibbonThickness) {
    fake_.edit_settings([](Settings& s) { s.edge = DockEdge::right; });
    fake_.desktop.move_cursor(3000, 700);
    dock_.set_expanded(true);
    EXPECT_EQ(fake_.window.placed, (std::vector<WindowRect>{{4180, 0, 300, 1440}}));
    EXPECT_EQ(fake_.window.shows, 1);
    EXPECT_TRUE(dock_.expanded());

    // Twice in a row: placed and shown again, and a running countdown ends.
    start_hide_countdown();
    // The helper would also pass on a hidden dock, so this makes sure there is a countdown for the
    // second reveal to end.
    EXPECT_TRUE(dock_.hide_countdown_running());
    dock_.set_expanded(true);
    EXPECT_EQ(fake_.window.placed.size(), 2u);
    EXPECT_EQ(fake_.window.shows, 2);
    EXPECT_FALSE(dock_.hide_countdown_running());
}

// The choice falls back in order: the monitor under the cursor, then the one used last, then the
// primary. At the first reveal there is no last one yet.
TEST_F(DockControl, WithoutAMonitorUnderTheCursorTheLastOneOrThePrimaryIsUsed) {
    fake_.desktop.cursor.reset();
    dock_.set_expanded(true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 96}));

    fake_.desktop.move_cursor(2000, 10);
    dock_.set_expanded(true);
    fake_.desktop.move_cursor(-50, -50);  // between monitors
    dock_.set_expanded(true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 2560, 144}));

    // The first monitor, in the system's order, that holds the cursor decides.
    fake_.desktop.monitor_list = std::vector<MonitorRect>{{1920, 0, 100, 100, 2.0}, kPrimary};
    // A monitor includes its left and top edges but not its right one, so x = 1920 belongs to the
    // small monitor and x = 1919 is the primary's last column. The ribbon would be 96 × 2 = 192
    // thick there and is cut to the monitor's 100.
    fake_.desktop.move_cursor(1920, 0);
    dock_.set_expanded(true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 100, 100}));
    fake_.desktop.move_cursor(1919, 0);
    dock_.set_expanded(true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 96}));
}

// The dock remembers the monitor it was placed on and compares it with each new list. A change of
// size or scale places it again, while a missing monitor hides it.
TEST_F(DockControl, AShownDockFollowsItsMonitorWhenItChangesAndHidesWhenItIsGone) {
    fake_.desktop.move_cursor(3000, 700);
    dock_.set_expanded(true);
    ASSERT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 2560, 144}));
    fake_.events.take();

    dock_.follow_monitors({kPrimary, kSecond});
    EXPECT_EQ(fake_.window.placed.size(), 1u) << "unchanged monitors move nothing";

    // Resized and rescaled in place: the strip follows, still shown.
    const MonitorRect smaller{1920, 0, 1280, 1024, 1.0};
    dock_.follow_monitors({kPrimary, smaller});
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 1280, 96}));
    EXPECT_TRUE(dock_.expanded());
    dock_.set_panel(true);
    // The panel would be 560 × 2 = 1120 thick and is cut to the height of 1024. A ribbon would be
    // 192, so the result shows that the open panel was taken into account.
    dock_.follow_monitors({kPrimary, {1920, 0, 1280, 1024, 2.0}});
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 1280, 1024})) << "the open panel keeps its size";

    // Unplugged: hidden and the page told, even with the pointer where the monitor was.
    fake_.events.take();
    dock_.follow_monitors({kPrimary});
    EXPECT_FALSE(dock_.expanded());
    EXPECT_EQ(fake_.window.hides, 1);
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "false"}}));

    // The next reveal without a monitor under the cursor goes to the primary, not where it was.
    fake_.desktop.monitor_list = std::vector<MonitorRect>{kPrimary};
    // The last monitor was forgotten when it vanished, so without a cursor the primary is next in
    // line.
    fake_.desktop.cursor.reset();
    dock_.set_expanded(true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 96}));
}

// The page already knows the dock is hidden, so losing the monitor sends no event and moves
// nothing. Only the remembered monitor is dropped.
TEST_F(DockControl, AHiddenDockForgetsAMonitorThatIsGoneAndStaysHidden) {
    fake_.desktop.move_cursor(3000, 700);
    dock_.set_expanded(true);
    dock_.set_expanded(false);
    fake_.events.take();
    std::size_t placed = fake_.window.placed.size();
    dock_.follow_monitors({kPrimary});
    EXPECT_FALSE(dock_.expanded());
    EXPECT_EQ(fake_.window.placed.size(), placed);
    EXPECT_TRUE(fake_.events.take().empty());
    // The fake desktop still lists the second monitor, and the cursor is on it. Left there, the
    // reveal would find that monitor by the cursor and prove nothing about the forgotten one.
    fake_.desktop.cursor.reset();
    dock_.set_expanded(true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 96}));
}

// Having nowhere to place the dock must not keep it from appearing, so the show goes ahead without
// a placement.
TEST_F(DockControl, WithNoMonitorAtAllTheRectangleStaysAndTheWindowIsShown) {
    fake_.desktop.monitor_list.reset();
    fake_.desktop.primary.reset();
    dock_.set_expanded(true);
    EXPECT_TRUE(fake_.window.placed.empty());
    EXPECT_EQ(fake_.window.shows, 1);
}

TEST_F(DockControl, CollapsingHidesInPlaceAndForgetsThePanel) {
    dock_.set_expanded(true);
    dock_.set_panel(true);
    dock_.set_panel(false);
    // The countdown starts while the panel is closed, since an open panel stops it from running.
    // The panel is then opened again so that the collapse has both to clear.
    start_hide_countdown();
    dock_.set_panel(true);
    dock_.set_expanded(false);
    EXPECT_FALSE(dock_.expanded());
    EXPECT_FALSE(dock_.panel_open());
    EXPECT_FALSE(dock_.hide_countdown_running());
    EXPECT_EQ(fake_.window.hides, 1);
    // The four placements are the reveal and the three panel changes.
    EXPECT_EQ(fake_.window.placed.size(), 4u) << "hiding does not move the window";

    dock_.set_expanded(true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 96})) << "the next reveal is a ribbon";
}

// The scale of 1.5 makes the ribbon 96 × 1.5 = 144 thick and the panel 560 × 1.5 = 840, more than
// the 720 the monitor has.
TEST_F(DockControl, ThePanelGrowsAndShrinksTheStripAndShowsIt) {
    fake_.desktop.monitor_list = std::vector<MonitorRect>{{0, 0, 1280, 720, 1.5}};
    fake_.desktop.primary = MonitorRect{0, 0, 1280, 720, 1.5};
    dock_.set_expanded(true);
    dock_.set_panel(true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1280, 720})) << "840 clamped to the monitor";
    EXPECT_TRUE(dock_.panel_open());

    // Revealing again while a panel is open shrinks to the ribbon but keeps the flag.
    dock_.set_expanded(true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1280, 144}));
    EXPECT_TRUE(dock_.panel_open());

    dock_.set_expanded(false);
    // The panel change places and shows the window without touching the expanded flag, so a
    // visible window does not imply an expanded dock.
    dock_.set_panel(false);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1280, 144}));
    EXPECT_TRUE(fake_.window.visible) << "a panel change shows the window even when collapsed";
    EXPECT_FALSE(dock_.expanded());
}

// The payloads are JSON text: a bare true or false for the new state, and a quoted string for the
// settings. The callers send these events; set_expanded by itself sends none, so the page is not
// told twice.
TEST_F(DockControl, ToggleSecondStartAndSettingsRevealAndTellThePage) {
    dock_.toggle();
    EXPECT_TRUE(dock_.expanded());
    dock_.toggle();
    EXPECT_FALSE(dock_.expanded());
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "true"}, {"ostavel://tray-toggle", "false"}}));

    dock_.on_second_instance();
    EXPECT_TRUE(dock_.expanded());
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "true"}}));

    dock_.show_settings();
    EXPECT_TRUE(dock_.expanded());
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "\"settings\""}}));

    dock_.set_expanded(false);
    // The monitor is handed in by the caller, so the cursor plays no part in this choice.
    dock_.reveal_at_edge(kSecond);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 2560, 144})) << "on the watcher's monitor";
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://edge-enter", "null"}}));
}

// A desktop where some monitors are held by a full-screen window; it counts the questions.
class FakeFullScreen : public FullScreenCheck {
public:
    // Counts before answering, so a question that gets a no is seen as well.
    bool full_screen_on(const MonitorRect& monitor) override {
        ++asked;
        return std::ranges::find(held, monitor) != held.end();
    }
    std::vector<MonitorRect> held;
    int asked = 0;
};

TEST_F(DockControl, AFullScreenWindowKeepsTheEdgeOnlyWhenTheSettingSaysSo) {
    FakeFullScreen full_screen;
    full_screen.held = {kSecond};
    // The controller calls this very object, as the counts below show, so it has to outlive every
    // edge reveal made through it.
    dock_.check_full_screen_with(full_screen);

    // By default the edge reveals over anything, and nobody is asked.
    dock_.reveal_at_edge(kSecond);
    EXPECT_TRUE(dock_.expanded());
    EXPECT_EQ(full_screen.asked, 0);
    dock_.set_expanded(false);
    fake_.events.take();

    fake_.edit_settings([](Settings& s) { s.revealOverFullScreen = false; });
    // Earlier reveals have already shown the window, so the refusal is checked against the count
    // so far rather than zero.
    int shows = fake_.window.shows;
    dock_.reveal_at_edge(kSecond);
    EXPECT_FALSE(dock_.expanded());
    EXPECT_EQ(fake_.window.shows, shows);
    EXPECT_TRUE(fake_.events.take().empty()) << "the page hears of no reveal";
    EXPECT_EQ(full_screen.asked, 1);

    // The other monitor's edge still works.
    dock_.reveal_at_edge(kPrimary);
    EXPECT_TRUE(dock_.expanded());
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 96}));
    dock_.set_expanded(false);

    // The tray and the shortcut are the user's explicit asks: they show the dock over it.
    fake_.desktop.move_cursor(3000, 700);
    dock_.toggle();
    EXPECT_TRUE(dock_.expanded());
    dock_.set_expanded(false);
    dock_.reveal_for_keyboard();
    EXPECT_TRUE(dock_.expanded());
    // The two questions came from the refused edge on the second monitor and the allowed one on
    // the primary. The toggle and the keyboard reveal added none, though the cursor was on the
    // held monitor.
    EXPECT_EQ(full_screen.asked, 2) << "asked for edge reveals only";
}

// The keyboard reveal sends its own event in place of the tray one, so the page can tell that
// focus is wanted.
TEST_F(DockControl, TheShortcutRevealsUnderTheCursorAndAsksThePageToFocusTheRibbon) {
    fake_.desktop.move_cursor(3000, 700);
    dock_.reveal_for_keyboard();
    EXPECT_TRUE(dock_.expanded());
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 2560, 144}));
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://focus-ribbon", "null"}}));

    fake_.desktop.window = nullptr;
    dock_.set_expanded(false);
    dock_.reveal_for_keyboard();
    EXPECT_TRUE(fake_.events.take().empty()) << "no window, no page to focus";
}

// Reveals, panel changes and the first placement leave the state alone when there is no window, so
// the flags do not claim something that was not shown.
TEST_F(DockControl, WithoutTheWindowNothingChanges) {
    fake_.desktop.window = nullptr;
    dock_.set_expanded(true);
    dock_.set_panel(true);
    dock_.place_at_start();
    dock_.reveal_at_edge(kPrimary);
    EXPECT_FALSE(dock_.expanded());
    EXPECT_FALSE(dock_.panel_open());
    EXPECT_TRUE(fake_.events.take().empty());

    dock_.toggle();
    EXPECT_FALSE(dock_.expanded());
    // Toggle reports the state it asked for, not the one reached: the page hears "true" although
    // the dock stayed collapsed. An edge reveal sends nothing in the same case.
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "true"}}));
}

// Thickness takes both the monitor's scale and the user's: 200 × 1.25 × 1.15 = 287.5, of which 287
// whole pixels are used. The window is placed but not shown.
TEST_F(DockControl, TheFirstPlacementUsesThePrimaryMonitorAndStaysHidden) {
    fake_.edit_settings([](Settings& s) {
        s.edge = DockEdge::left;
        s.uiScale = 1.15;
    });
    fake_.desktop.primary = MonitorRect{0, 0, 1920, 1080, 1.25};
    dock_.place_at_start();
    EXPECT_EQ(fake_.window.placed, (std::vector<WindowRect>{{0, 0, 287, 1080}}));
    EXPECT_EQ(fake_.window.shows, 0);
    EXPECT_FALSE(dock_.expanded());
}

// The time is passed in with each sighting of the pointer, so no test has to wait. The first
// sighting outside starts the countdown, and a later one hides the dock once the delay has passed.
TEST_F(DockControl, TheHideCountdownRunsOnlyWhileTheRibbonIsShownAndLeft) {
    fake_.edit_settings([](Settings& s) { s.hideDelayMs = 900; });
    SteadyInstant start{};
    dock_.pointer_seen(false, start);
    EXPECT_FALSE(dock_.hide_countdown_running()) << "a hidden dock counts nothing";

    dock_.set_expanded(true);
    dock_.pointer_seen(false, start);
    dock_.pointer_seen(false, start + std::chrono::milliseconds(899));
    EXPECT_TRUE(dock_.expanded());
    dock_.pointer_seen(true, start + std::chrono::milliseconds(899));
    EXPECT_FALSE(dock_.hide_countdown_running()) << "back inside: the countdown ends";

    // Leaving again starts from 1000, not from the first exit, so the full 900 ms end at 1900.
    // Reaching the delay exactly is enough to hide.
    dock_.pointer_seen(false, start + std::chrono::milliseconds(1000));
    dock_.pointer_seen(false, start + std::chrono::milliseconds(1900));
    EXPECT_FALSE(dock_.expanded());
    // Hiding by countdown is the dock's own doing, so the page has to be told.
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "false"}}));

    dock_.set_expanded(true);
    dock_.set_panel(true);
    dock_.pointer_seen(false, start);
    dock_.pointer_seen(false, start + std::chrono::hours(1));
    EXPECT_TRUE(dock_.expanded()) << "an open panel never hides";
    EXPECT_FALSE(dock_.hide_countdown_running());
}

}  // namespace
}  // namespace ostavel
