// The tray's menu model and what its clicks do to the dock and tell the page.

#include "core/dock/tray_menu.h"
#include "fake_ports.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using Events = std::vector<std::pair<std::string, std::string>>;

// Checks the fixed tray menu, then sends clicks and menu ids to a fake dock and looks at its
// state, how often its window was shown and the events sent to the page. A toggle sends the new
// state as true or false, while the settings item sends the text "settings". Quitting goes through
// the exit port and leaves the dock as it is.
TEST(TrayMenu, ItemsInOrderWithOneSeparatorBeforeQuit) {
    std::vector<std::pair<std::string_view, std::string_view>> items;
    // A separator has an empty id and gets "---" as its text here, so that it shows up in the
    // comparison.
    for (const auto& item : kTrayMenu) items.emplace_back(item.id, item.is_separator() ? "---" : item.text);
    EXPECT_EQ(items,
              (std::vector<std::pair<std::string_view, std::string_view>>{
                  {"toggle", "Show / Hide dock"}, {"settings", "Settings"}, {"", "---"}, {"quit", "Quit Ostavel"}}));
    EXPECT_EQ(kTrayTooltip, "Ostavel \xE2\x80\x94 pin your apps to the edge");
}

class Tray : public ::testing::Test {
protected:
    testing::FakeDock fake_;
    // Refers into fake_, which therefore has to be declared first.
    DockController& dock_ = fake_.dock;
    testing::FakeExit exit_;
};

TEST_F(Tray, OnlyAReleasedLeftClickToggles) {
    using K = TrayMouseKind;
    using B = MouseButton;
    using S = ButtonState;
    // Each row misses in one way: the button is still down, it is another button, or the event is
    // not a click.
    const TrayMouseEvent ignored[] = {
        {K::click, B::left, S::down},      {K::click, B::right, S::up}, {K::click, B::middle, S::up},
        {K::double_click, B::left, S::up}, {K::enter, B::left, S::up},  {K::move, B::left, S::up},
        {K::leave, B::left, S::up},
    };
    for (const auto& event : ignored) on_tray_mouse(fake_.dock, event);
    EXPECT_FALSE(dock_.expanded());
    // take hands over the events gathered so far, so later checks see only what came after.
    EXPECT_TRUE(fake_.events.take().empty());

    // A double click: two releases toggle there and back; the double-click event adds nothing.
    on_tray_mouse(fake_.dock, {K::click, B::left, S::up});
    EXPECT_TRUE(dock_.expanded());
    EXPECT_EQ(fake_.window.shows, 1);
    on_tray_mouse(fake_.dock, {K::click, B::left, S::up});
    on_tray_mouse(fake_.dock, {K::double_click, B::left, S::up});
    EXPECT_FALSE(dock_.expanded());
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "true"}, {"ostavel://tray-toggle", "false"}}));
}

TEST_F(Tray, MenuItemsToggleOpenSettingsAndQuit) {
    dock_.set_expanded(true);  // as the edge watcher would
    on_tray_menu(fake_.dock, exit_, "toggle");
    EXPECT_FALSE(dock_.expanded());
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "false"}}));

    on_tray_menu(fake_.dock, exit_, "settings");
    // Chosen twice to show that settings reveals the dock and never toggles it: the second time it
    // stays open.
    on_tray_menu(fake_.dock, exit_, "settings");
    EXPECT_TRUE(dock_.expanded());
    // One show comes from set_expanded at the start and one from each of the two settings clicks.
    EXPECT_EQ(fake_.window.shows, 3) << "placed and shown again while already revealed";
    EXPECT_EQ(fake_.events.take(),
              (Events{{"ostavel://tray-toggle", "\"settings\""}, {"ostavel://tray-toggle", "\"settings\""}}));

    // Ids are matched by exact case, and an unknown or empty one does nothing.
    on_tray_menu(fake_.dock, exit_, "Quit");
    on_tray_menu(fake_.dock, exit_, "");
    EXPECT_EQ(exit_.requests, 0);
    on_tray_menu(fake_.dock, exit_, "quit");
    EXPECT_EQ(exit_.requests, 1);
    EXPECT_TRUE(dock_.expanded());
}

TEST_F(Tray, SettingsWithoutAWindowStillTellsThePage) {
    // With no window the dock cannot be revealed and stays collapsed, but the page is told all the
    // same.
    fake_.desktop.window = nullptr;
    on_tray_menu(fake_.dock, exit_, "settings");
    EXPECT_FALSE(dock_.expanded());
    EXPECT_EQ(fake_.events.take(), (Events{{"ostavel://tray-toggle", "\"settings\""}}));
}

}  // namespace
}  // namespace ostavel
