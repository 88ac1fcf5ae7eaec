// The window list and bringing to front on a real X server with a window manager (openbox),
// with windows of a helper program of our own.

#include "child_process.h"
#include "core/launching/window_choice.h"
#include "platform/linux/x11_windows.h"
#include "scoped_environment.h"
#include "x11_session.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostavel {
namespace {

using testing::eventually;
using testing::window_ids;

// Works on the display the whole suite shares, where other windows may be open. The tests
// therefore look up the ids their helper program printed and do not rely on the length of the
// list.
class X11Windows : public ::testing::Test {
protected:
    // Runs before a fixture object is built, so DISPLAY is already set when list_ is constructed.
    static void SetUpTestSuite() { testing::use_test_display(); }

    // Reads the list anew on each call, so that polling with it sees changes.
    std::optional<TopLevelWindow> find(unsigned long id) {
        for (const auto& window : list_.top_level_windows()) {
            if (window.handle == id) return window;
        }
        return std::nullopt;
    }
    // Index in the list, where 0 is the topmost window. A window that is not listed gives
    // windows.size(), which the tests use as "absent".
    std::size_t position(const std::vector<TopLevelWindow>& windows, unsigned long id) {
        return static_cast<std::size_t>(
            std::find_if(windows.begin(), windows.end(), [&](const TopLevelWindow& w) { return w.handle == id; }) -
            windows.begin());
    }

    X11WindowList list_;
};

TEST_F(X11Windows, EachWindowComesWithItsOwnerTitleAndStateTopmostFirst) {
    testing::ChildProcess program({OSTAVEL_TEST_WINDOW, "titled:Main", "untitled", "minimised:Tray"});
    // The helper prints its ids in argument order, and only after waiting for the window manager
    // to take the windows in, so reading the line is also the wait for them.
    auto ids = window_ids(program.first_line());
    ASSERT_EQ(ids.size(), 3u);
    auto pid = static_cast<std::uint32_t>(program.pid());

    auto windows = list_.top_level_windows();
    struct Expected {
        unsigned long id;
        bool has_title;
        bool minimised;
    } expected[] = {{ids[0], true, false}, {ids[1], false, false}, {ids[2], true, true}};
    for (const auto& e : expected) {
        auto at = position(windows, e.id);
        ASSERT_LT(at, windows.size()) << e.id;
        EXPECT_EQ(windows[at].owner_pid, pid);
        // Holds for the minimised window too: being minimised is reported separately and does not
        // make it invisible.
        EXPECT_TRUE(windows[at].visible);
        EXPECT_EQ(windows[at].has_title, e.has_title) << e.id;
        EXPECT_EQ(windows[at].minimised, e.minimised) << e.id;
    }
    EXPECT_LT(position(windows, ids[1]), position(windows, ids[0])) << "the later window is stacked above";
    // The untitled window lies above and "Tray" has a title but is minimised, so the choice falls
    // on "Main".
    EXPECT_EQ(pick_window(list_, {pid}), ids[0]);
}

TEST_F(X11Windows, AProgramThatDoesNotSayItsPidIsKnownThroughTheXServer) {
    // Without _NET_WM_PID on the window, the pid has to come from what the server knows of the
    // client.
    testing::ChildProcess program({OSTAVEL_TEST_WINDOW, "--no-pid", "titled:Quiet"});
    auto ids = window_ids(program.first_line());
    ASSERT_EQ(ids.size(), 1u);
    auto window = find(ids[0]);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->owner_pid, static_cast<std::uint32_t>(program.pid()));
}

TEST_F(X11Windows, BringingAMinimisedWindowToFrontRestoresAndActivatesIt) {
    testing::ChildProcess program({OSTAVEL_TEST_WINDOW, "titled:Main", "minimised:Hidden"});
    auto ids = window_ids(program.first_line());
    ASSERT_EQ(ids.size(), 2u);

    list_.bring_to_front(ids[1]);
    // The window manager acts on the request in its own time, hence the polling.
    EXPECT_TRUE(eventually([&] { return testing::active_window() == ids[1]; }));
    EXPECT_TRUE(eventually([&] {
        auto window = find(ids[1]);
        return window && !window->minimised;
    }));

    list_.bring_to_front(ids[0]);
    EXPECT_TRUE(eventually([&] { return testing::active_window() == ids[0]; }));
}

TEST_F(X11Windows, TheDocksOwnWindowsNeverCount) {
    // A window of this process that, like GTK's, does not say its pid: the X server tells.
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display);
    Window own = XCreateSimpleWindow(display.get(), DefaultRootWindow(display.get()), 0, 0, 100, 50, 0, 0, 0);
    XStoreName(display.get(), own, "Ostavel");
    XMapWindow(display.get(), own);
    XSync(display.get(), False);
    // Needed for the absence below to mean anything: a window not yet taken in could be missing
    // for that reason alone.
    ASSERT_TRUE(eventually([&] { return testing::is_managed(display.get(), own); }));
    testing::ChildProcess program({OSTAVEL_TEST_WINDOW, "titled:Other"});
    auto ids = window_ids(program.first_line());
    ASSERT_EQ(ids.size(), 1u);

    auto windows = list_.top_level_windows();
    // The counterpart: another program's window is listed, so the list is not simply empty.
    EXPECT_LT(position(windows, ids[0]), windows.size());
    EXPECT_EQ(position(windows, own), windows.size());
    XDestroyWindow(display.get(), own);
}

// A bare X server, as on a desktop whose window manager is gone: the root's children stand in
// for the manager's list, and a window is raised and focused directly.
TEST(X11WithoutWindowManager, WindowsAreListedFromTheServerAndFocusedDirectly) {
    // With -displayfd 1 the server picks a free display number and writes it to its standard
    // output, where first_line() reads it. Declared first, it outlives the window program and the
    // list that use it.
    testing::ChildProcess server(
        {"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset"});
    std::string display_name = ":" + server.first_line();
    // A bare colon means that the server gave no number.
    ASSERT_NE(display_name, ":");
    testing::ScopedEnvironment environment;
    environment.set("DISPLAY", display_name);
    testing::ChildProcess program({OSTAVEL_TEST_WINDOW, "titled:First", "untitled"});
    auto ids = window_ids(program.first_line());
    ASSERT_EQ(ids.size(), 2u);
    X11WindowList list(display_name);

    auto windows = list.top_level_windows();
    ASSERT_GE(windows.size(), 2u);
    // The X server reports the root's children from bottom to top, while the list starts at the
    // top, so the window mapped last comes first.
    EXPECT_EQ(windows[0].handle, ids[1]);
    EXPECT_EQ(windows[1].handle, ids[0]);
    for (const auto& window : {windows[0], windows[1]}) {
        EXPECT_TRUE(window.visible);
        EXPECT_FALSE(window.minimised);
        EXPECT_EQ(window.owner_pid, static_cast<std::uint32_t>(program.pid()));
    }
    EXPECT_TRUE(windows[1].has_title);

    list.bring_to_front(ids[0]);
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(display_name.c_str()), XCloseDisplay);
    ASSERT_TRUE(display);
    Window focused = None;
    int revert = 0;
    // No window manager has to act first, so the focus is read once, without polling.
    XGetInputFocus(display.get(), &focused, &revert);
    EXPECT_EQ(focused, ids[0]);
    EXPECT_EQ(list.top_level_windows().front().handle, ids[0]) << "raised to the top";
}

}  // namespace
}  // namespace ostavel
