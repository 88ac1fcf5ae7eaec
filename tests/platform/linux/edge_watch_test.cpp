// The edge watcher on a real X display, as the dock runs it: the X11 cursor and monitors, the
// edge sentinels supplying the wake-ups, a stand-in for the dock window. A pointer moving in the
// middle of the screen costs the watcher nothing; resting on the top edge reveals the dock; a
// click in the top rows reaches the window beneath; a window shown over the edge goes beneath
// the watcher's again, and one that raises itself each time does not start a raising war.

#include "app/system_clock.h"
#include "core/dock/edge_watcher.h"
#include "fake_ports.h"
#include "platform/linux/edge_sentinels.h"
#include "platform/linux/x11_desktop.h"
#include "x11_session.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <poll.h>

#include <atomic>
#include <cstdlib>

namespace ostavel {
namespace {

using namespace std::chrono_literals;

// Counts the watcher's looks at the cursor: each is a round trip to the X server.
class CountingDesktop final : public Desktop {
public:
    explicit CountingDesktop(Desktop& real) : real_(real) {}
    std::optional<ScreenPoint> cursor_position() override {
        ++looks;
        return real_.cursor_position();
    }
    std::optional<std::vector<MonitorRect>> monitors() override { return real_.monitors(); }
    std::uint64_t monitor_changes() override { return real_.monitor_changes(); }
    std::optional<MonitorRect> primary_monitor() override { return real_.primary_monitor(); }
    DockWindow* find_dock_window() override { return real_.find_dock_window(); }

    std::atomic<int> looks{0};

private:
    Desktop& real_;
};

// Counts how often a wait ends, that is how often the watcher thread wakes up.
class CountingWaiter final : public PauseWaiter {
public:
    explicit CountingWaiter(PauseWaiter& real) : real_(real) {}
    void wait(const WatcherWait& what, std::stop_token stop) override {
        if (!what.pause) ++sleeps;
        real_.wait(what, stop);
        ++wakeups;
    }
    void wake() override { real_.wake(); }

    std::atomic<int> sleeps{0};
    std::atomic<int> wakeups{0};

private:
    PauseWaiter& real_;
};

class EdgeWatch : public ::testing::Test {
protected:
    void SetUp() override {
        testing::use_test_display();
        pointer_.reset(XOpenDisplay(nullptr));
        ASSERT_TRUE(pointer_);
        move_pointer(960, 540);
        x11_ = X11Desktop::open(nullptr);
        sentinels_ = EdgeSentinels::open(nullptr);
        ASSERT_TRUE(x11_ && sentinels_);
        x11_->set_dock_window(&window_);
    }

    void move_pointer(int x, int y) {
        XWarpPointer(pointer_.get(), None, DefaultRootWindow(pointer_.get()), 0, 0, 0, 0, x, y);
        XSync(pointer_.get(), False);
    }

    std::unique_ptr<Display, int (*)(Display*)> pointer_{nullptr, XCloseDisplay};
    std::unique_ptr<X11Desktop> x11_;
    std::unique_ptr<EdgeSentinels> sentinels_;
    testing::FakeDockWindow window_;
    LiveSettings settings_;
    testing::FakeEvents events_;
    SystemSteadyClock clock_;
};

TEST_F(EdgeWatch, APointerMovingMidScreenCostsNothingAndRestingOnTheTopEdgeReveals) {
    CountingDesktop desktop(*x11_);
    CountingWaiter waiter(*sentinels_);
    DockController dock(desktop, events_, settings_);
    std::jthread watcher = start_edge_watcher(dock, clock_, waiter);
    ASSERT_TRUE(testing::eventually([&] { return waiter.sleeps >= 1; }));
    std::this_thread::sleep_for(100ms);
    int looks = desktop.looks;
    int wakeups = waiter.wakeups;

    // One second of a pointer moving at 100 Hz, away from every edge.
    for (int i = 0; i < 100; ++i) {
        move_pointer(400 + 10 * i, 300 + (i % 40) * 10);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(desktop.looks, looks) << "no round trip to the X server while the pointer moves mid-screen";
    EXPECT_EQ(waiter.wakeups, wakeups) << "no wake-up either";

    auto arrived = std::chrono::steady_clock::now();
    move_pointer(960, 0);
    // The event is sent just after the dock is shown: wait for it, not for the flag.
    std::vector<std::pair<std::string, std::string>> sent;
    ASSERT_TRUE(testing::eventually([&] {
        sent = events_.take();
        return !sent.empty();
    }));
    EXPECT_GE(std::chrono::steady_clock::now() - arrived, 340ms) << "the reveal delay is a rest, not a touch";
    EXPECT_TRUE(dock.expanded());
    EXPECT_EQ(window_.placed.back(), (WindowRect{0, 0, 1920, 96}));
    EXPECT_EQ(sent.front().first, "ostavel://edge-enter");
    // Timed by looking while the pointer rests, about one look per 30 ms.
    EXPECT_GE(desktop.looks - looks, 5);
    EXPECT_LE(desktop.looks - looks, 40);
}

TEST_F(EdgeWatch, AClickInTheTopRowsReachesTheWindowBeneathWhileTheRestIsTimed) {
    // A window along the top, as a maximised window's tab row would be.
    Display* d = pointer_.get();
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = ButtonPressMask;
    Window tabs = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1920, 40, 0, CopyFromParent, InputOutput, CopyFromParent,
                                CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(d, tabs);
    XSync(d, False);

    Settings slow;
    slow.revealDelayMs = 60'000;
    settings_.exchange(slow);
    CountingDesktop desktop(*x11_);
    DockController dock(desktop, events_, settings_);
    std::jthread watcher = start_edge_watcher(dock, clock_, *sentinels_);
    std::this_thread::sleep_for(300ms);  // asleep, its sentinels above the window
    move_pointer(500, 1);
    ASSERT_TRUE(testing::eventually([&] { return desktop.looks >= 3; })) << "the rest is being timed";
    ASSERT_EQ(std::system("xdotool click 1"), 0);
    bool pressed = testing::eventually([&] {
        XEvent event;
        return XCheckTypedWindowEvent(d, tabs, ButtonPress, &event) == True;
    });
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(dock.expanded());
    XDestroyWindow(d, tabs);
    XSync(d, False);
}

// Another program's window along the top edge, as another dock's own sentinel would be.
Window top_band_window(Display* d) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    Window window = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1920, 3, 0, 0, InputOnly, CopyFromParent,
                                  CWOverrideRedirect, &attributes);
    XMapRaised(d, window);
    XSync(d, False);
    return window;
}

bool topmost_is(Display* d, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    bool topmost = count > 0 && children[count - 1] == window;
    XFree(children);
    return topmost;
}

TEST_F(EdgeWatch, AWindowShownOverTheEdgeGoesBeneathItsSentinelAndOneThatRaisesItselfStartsNoRaisingWar) {
    CountingWaiter waiter(*sentinels_);
    DockController dock(*x11_, events_, settings_);
    std::jthread watcher = start_edge_watcher(dock, clock_, waiter);
    ASSERT_TRUE(testing::eventually([&] { return waiter.sleeps >= 1; }));

    Display* d = pointer_.get();
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    Window rival = top_band_window(d);
    EXPECT_TRUE(testing::eventually([&] { return !topmost_is(d, rival); })) << "the sentinel is raised over it";

    // For two seconds the window goes back on top whenever another is restacked or shown.
    int raises = 0;
    auto end = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(d) > 0) {
            XEvent event;
            XNextEvent(d, &event);
            Window changed = event.type == ConfigureNotify ? event.xconfigure.window
                             : event.type == MapNotify     ? event.xmap.window
                                                           : None;
            if (changed == None || changed == rival) continue;
            XRaiseWindow(d, rival);
            XFlush(d);
            ++raises;
        }
        pollfd connection{ConnectionNumber(d), POLLIN, 0};
        poll(&connection, 1, 10);
    }
    // Paced, the sentinel is raised again after 0, 0.1, 0.3, 0.7 and 1.5 s: a few raises in
    // answer, not one for each of the other's.
    EXPECT_GE(raises, 2);
    EXPECT_LE(raises, 12);
    XDestroyWindow(d, rival);
    XSelectInput(d, DefaultRootWindow(d), NoEventMask);
    XSync(d, False);
}

TEST_F(EdgeWatch, AWindowMovingElsewhereLeavesTheSentinelsAloneAndTheNextRaiseImmediate) {
    DockController dock(*x11_, events_, settings_);
    std::jthread watcher = start_edge_watcher(dock, clock_, *sentinels_);
    std::this_thread::sleep_for(300ms);  // asleep, its sentinels along the edges

    // A second of a window dragged about mid-screen, stacked above the sentinels but crossing
    // none of their bands: a hundred restacks and moves that need no raise.
    Display* d = pointer_.get();
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    Window moving = XCreateWindow(d, DefaultRootWindow(d), 400, 300, 300, 200, 0, 0, InputOnly, CopyFromParent,
                                  CWOverrideRedirect, &attributes);
    XMapRaised(d, moving);
    for (int i = 0; i < 100; ++i) {
        XMoveWindow(d, moving, 400 + 5 * i, 300 + (i % 20) * 5);
        XRaiseWindow(d, moving);
        XSync(d, False);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(topmost_is(d, moving)) << "no sentinel was raised over a window that covers none";

    Window band = top_band_window(d);
    auto shown = std::chrono::steady_clock::now();
    EXPECT_TRUE(testing::eventually([&] { return !topmost_is(d, band); }));
    EXPECT_LT(std::chrono::steady_clock::now() - shown, 300ms) << "raised over the band's window at once";
    XDestroyWindow(d, band);
    XDestroyWindow(d, moving);
    XSync(d, False);
}

}  // namespace
}  // namespace ostavel
