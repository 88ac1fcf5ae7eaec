// Revealing, hiding and laying out the dock through the desktop's ports.

#include "core/dock_operations.h"
#include "core/dock_events.h"
#include "fake_ports.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using Events = std::vector<std::pair<std::string, std::string>>;

// Drives the dock's operations against a fake desktop and checks three things: the rectangles and
// show or hide calls the window received, the flags in the shared state, and the events sent to
// the page. Each test sets up monitors, cursor and settings, calls an operation, then reads the
// fakes back. A reveal picks a monitor, works out the ribbon for the configured edge, places the
// window and shows it; a collapse only hides it and clears flags.
class DockOperations : public ::testing::Test {
protected:
    DockOperations() {
        fake_.desktop.monitor_list = std::vector<MonitorRect>{kPrimary, kSecond};
        fake_.desktop.primary = kPrimary;
    }

    static constexpr MonitorRect kPrimary{0, 0, 1920, 1080, 1.0};
    static constexpr MonitorRect kSecond{1920, 0, 2560, 1440, 1.5};
    AppState state_{"/nowhere"};
    // Built from state_, so it has to be declared after it. The operations work on that same
    // object, which is why tests can set and read state_ directly.
    testing::FakeDock fake_{state_};
};

TEST_F(DockOperations, ARevealGoesToTheMonitorUnderTheCursorAtRibbonThickness) {
    state_.settings.edge = DockEdge::right;
    // Set beforehand so that the check below proves a reveal clears it; the instant itself does
    // not matter.
    state_.leave_since = SteadyInstant{};
    fake_.desktop.move_cursor(3000, 700);
    set_dock_expanded(fake_.dock, true);
    // The cursor is on kSecond: 200 at scale 1.5 is 300 wide, and x is 1920 + 2560 - 300 = 4180.
    EXPECT_EQ(fake_.window.placed, (std::vector<WindowRect>{{4180, 0, 300, 1440}}));
    EXPECT_EQ(fake_.window.shows, 1);
    EXPECT_TRUE(state_.expanded);
    EXPECT_EQ(state_.dock_monitor, kSecond);
    EXPECT_FALSE(state_.leave_since.has_value());

    // Twice in a row: placed and shown again.
    set_dock_expanded(fake_.dock, true);
    EXPECT_EQ(fake_.window.placed.size(), 2u);
    EXPECT_EQ(fake_.window.shows, 2);
}

TEST_F(DockOperations, WithoutAMonitorUnderTheCursorTheLastOneOrThePrimaryIsUsed) {
    fake_.desktop.cursor.reset();
    set_dock_expanded(fake_.dock, true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 96}));

    // This reveal makes kSecond the remembered monitor. The next one finds no monitor at the
    // cursor and falls back to it, not to the primary: 96 x 1.5 = 144.
    fake_.desktop.move_cursor(2000, 10);
    set_dock_expanded(fake_.dock, true);
    fake_.desktop.move_cursor(-50, -50);  // between monitors
    set_dock_expanded(fake_.dock, true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 2560, 144}));

    // All three sources have to go, the list, the primary and the remembered monitor, since any
    // one left could still supply a rectangle.
    fake_.desktop.monitor_list.reset();
    fake_.desktop.primary.reset();
    state_.dock_monitor.reset();
    set_dock_expanded(fake_.dock, true);
    EXPECT_EQ(fake_.window.placed.size(), 3u) << "no monitor at all: the rectangle stays";
    EXPECT_EQ(fake_.window.shows, 4) << "but the window is still shown";
}

TEST_F(DockOperations, CollapsingHidesInPlaceAndForgetsThePanel) {
    set_dock_expanded(fake_.dock, true);
    set_dock_panel(fake_.dock, true);
    state_.leave_since = SteadyInstant{};
    set_dock_expanded(fake_.dock, false);
    EXPECT_FALSE(state_.expanded);
    EXPECT_FALSE(state_.panel_open);
    EXPECT_FALSE(state_.leave_since.has_value());
    EXPECT_EQ(fake_.window.hides, 1);
    // The two placements are the reveal and the opening of the panel.
    EXPECT_EQ(fake_.window.placed.size(), 2u) << "hiding does not move the window";

    set_dock_expanded(fake_.dock, true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1920, 96})) << "the next reveal is a ribbon";
}

TEST_F(DockOperations, ThePanelGrowsAndShrinksTheStripAndShowsIt) {
    state_.settings.edge = DockEdge::top;
    // A low monitor, so that the panel's 560 x 1.5 = 840 exceeds its height of 720. The primary is
    // replaced too, so either way of finding a monitor gives this one.
    fake_.desktop.monitor_list = std::vector<MonitorRect>{{0, 0, 1280, 720, 1.5}};
    fake_.desktop.primary = MonitorRect{0, 0, 1280, 720, 1.5};
    set_dock_expanded(fake_.dock, true);
    set_dock_panel(fake_.dock, true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1280, 720})) << "840 clamped to the monitor";
    EXPECT_TRUE(state_.panel_open);

    // Revealing again while a panel is open shrinks to the ribbon but keeps the flag.
    set_dock_expanded(fake_.dock, true);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1280, 144}));
    EXPECT_TRUE(state_.panel_open);

    set_dock_expanded(fake_.dock, false);
    // The collapse has already cleared the panel flag, so this call changes no flag but still
    // places the ribbon and shows the window.
    set_dock_panel(fake_.dock, false);
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{0, 0, 1280, 144}));
    EXPECT_TRUE(fake_.window.visible) << "a panel change shows the window even when collapsed";
    EXPECT_FALSE(state_.expanded);
}

TEST_F(DockOperations, ToggleInvertsAndTellsThePage) {
    toggle_dock(fake_.dock);
    EXPECT_TRUE(state_.expanded);
    toggle_dock(fake_.dock);
    EXPECT_FALSE(state_.expanded);
    // take() also empties the record, so the check after the second start sees only the event of
    // that start.
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "true"}, {"ostavel://tray-toggle", "false"}}));

    on_second_instance(fake_.dock);
    EXPECT_TRUE(state_.expanded);
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "true"}}));
}

TEST_F(DockOperations, WithoutTheWindowNothingChanges) {
    fake_.desktop.window = nullptr;
    state_.leave_since = SteadyInstant{};
    set_dock_expanded(fake_.dock, true);
    set_dock_panel(fake_.dock, true);
    place_dock_at_start(fake_.dock);
    EXPECT_FALSE(state_.expanded);
    EXPECT_FALSE(state_.panel_open);
    EXPECT_TRUE(state_.leave_since.has_value());
    // The monitor list still has kPrimary, which holds this point, but the lookup gives nothing
    // without the window.
    EXPECT_FALSE(monitor_at_point(fake_.dock, {5, 5}).has_value());

    toggle_dock(fake_.dock);
    EXPECT_FALSE(state_.expanded);
    // The event carries the state that was asked for, even though expanded stays false.
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "true"}}));
}

TEST_F(DockOperations, TheFirstPlacementUsesThePrimaryMonitorAndStaysHidden) {
    state_.settings.edge = DockEdge::left;
    state_.settings.uiScale = 1.15;
    // Differs from the list's first monitor only in scale, so the width tells which was used: 287
    // from the primary, 230 from the list.
    fake_.desktop.primary = MonitorRect{0, 0, 1920, 1080, 1.25};
    place_dock_at_start(fake_.dock);
    EXPECT_EQ(fake_.window.placed, (std::vector<WindowRect>{{0, 0, 287, 1080}}));
    EXPECT_EQ(fake_.window.shows, 0);
    EXPECT_FALSE(state_.expanded);
}

TEST_F(DockOperations, MonitorAtPointTakesTheFirstThatHoldsIt) {
    // Both monitors hold (1920, 0), so the order of the list decides.
    fake_.desktop.monitor_list = std::vector<MonitorRect>{kSecond, {1920, 0, 100, 100, 2.0}};
    EXPECT_EQ(monitor_at_point(fake_.dock, {1920, 0}), kSecond);
    // The primary is still kPrimary, which holds this point, so the lookup does not fall back to
    // it.
    EXPECT_FALSE(monitor_at_point(fake_.dock, {1919, 0}).has_value());
    fake_.desktop.monitor_list.reset();
    EXPECT_FALSE(monitor_at_point(fake_.dock, {1920, 0}).has_value());
}

}  // namespace
}  // namespace ostavel
