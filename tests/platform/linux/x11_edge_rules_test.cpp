// The full-screen check and the reveal shortcut's grab on a real X server with a window manager
// (openbox), with windows of a helper program of ours and keys typed by xdotool.

#include "child_process.h"
#include "platform/linux/x11_full_screen.h"
#include "platform/linux/x11_key_grab.h"
#include "platform/linux/x11_windows.h"
#include "x11_session.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <cstdlib>
#include <vector>

namespace ostavel {
namespace {

using testing::eventually;
using testing::window_ids;

constexpr MonitorRect kScreen{0, 0, 1920, 1080, 1.0};
constexpr MonitorRect kElsewhere{1920, 0, 1920, 1080, 1.0};

// Asks the window manager to add or remove the full-screen state, as a program does (EWMH).
void set_full_screen(unsigned long window, bool on) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? 1 : 0;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display.get(), "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 1;
    XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display.get());
}

class X11EdgeRules : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::use_test_display(); }
};

TEST_F(X11EdgeRules, TheActiveWindowFillsItsMonitorOnlyWhileFullScreen) {
    testing::ChildProcess program({OSTAVEL_TEST_WINDOW, "titled:Slideshow"});
    auto ids = window_ids(program.first_line());
    ASSERT_EQ(ids.size(), 1u);
    X11WindowList().bring_to_front(ids[0]);
    ASSERT_TRUE(eventually([&] { return testing::active_window() == ids[0]; }));

    X11FullScreen check;
    EXPECT_FALSE(check.full_screen_on(kScreen)) << "an ordinary window";

    set_full_screen(ids[0], true);
    EXPECT_TRUE(eventually([&] { return check.full_screen_on(kScreen); }));
    EXPECT_FALSE(check.full_screen_on(kElsewhere)) << "another monitor stays free";

    set_full_screen(ids[0], false);
    EXPECT_TRUE(eventually([&] { return !check.full_screen_on(kScreen); }));
}

// Types `keys` with xdotool and runs GLib's main loop until `presses` counts one more, or five
// seconds pass.
bool press_reaches(const char* keys, const int& presses) {
    int before = presses;
    if (std::system((std::string("xdotool key ") + keys).c_str()) != 0) return false;
    return eventually([&] {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        return presses > before;
    });
}

TEST_F(X11EdgeRules, AHeldCombinationReachesUsFromAnyWindowUntilReleased) {
    testing::ChildProcess program({OSTAVEL_TEST_WINDOW, "titled:Editor"});
    auto ids = window_ids(program.first_line());
    X11WindowList().bring_to_front(ids.at(0));
    ASSERT_TRUE(eventually([&] { return testing::active_window() == ids[0]; }));

    int presses = 0;
    X11KeyGrab grab({}, [&presses](unsigned long) { ++presses; });
    ASSERT_TRUE(grab.hold(KeyCombination{kCtrlKey | kAltKey, "K"}).ok());
    EXPECT_TRUE(press_reaches("ctrl+alt+k", presses));
    // Num Lock on does not change the combination.
    ASSERT_EQ(std::system("xdotool key Num_Lock"), 0);
    EXPECT_TRUE(press_reaches("ctrl+alt+k", presses));
    ASSERT_EQ(std::system("xdotool key Num_Lock"), 0);

    // Another program asks for it: refused, while its own holds on.
    int other_presses = 0;
    X11KeyGrab other({}, [&other_presses](unsigned long) { ++other_presses; });
    auto taken = other.hold(KeyCombination{kCtrlKey | kAltKey, "K"});
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error(), "the shortcut is already taken by another program");
    EXPECT_TRUE(press_reaches("ctrl+alt+k", presses));

    // Moved to another combination: the old one is free for the other program.
    ASSERT_TRUE(grab.hold(KeyCombination{kSuperKey | kShiftKey, "F5"}).ok());
    EXPECT_TRUE(press_reaches("super+shift+F5", presses));
    EXPECT_TRUE(other.hold(KeyCombination{kCtrlKey | kAltKey, "K"}).ok());
    EXPECT_TRUE(press_reaches("ctrl+alt+k", other_presses));

    ASSERT_TRUE(grab.hold(std::nullopt).ok());
    int count = presses;
    ASSERT_EQ(std::system("xdotool key super+shift+F5"), 0);
    for (int i = 0; i < 20; ++i) {
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(10000);
    }
    EXPECT_EQ(presses, count) << "released";
}

}  // namespace
}  // namespace ostavel
