// The dock's window against the real window manager (Wine here): the edge watcher's calls from
// its own thread never hold up Quit, and closing the window does not end the program.

#include "shell/win32/dock_window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <future>
#include <thread>

namespace ostavel {
namespace {

using namespace std::chrono_literals;

void pump_messages_for(std::chrono::milliseconds span) {
    auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
}

// The program's UI thread in small: the dock window, a watcher revealing and hiding it from its
// own thread many times a second (faster than the UI thread could keep up with, and the test
// would measure only that backlog), the message loop for a while, then Quit: the loop ends, and
// the watcher is stopped and joined without another message being handled.
void run_until_quit(std::promise<void> quitting, std::promise<bool> ended) {
    auto dock = Win32DockWindow::create([] {}, [] {});
    if (!dock.ok()) {
        quitting.set_value();
        return ended.set_value(false);
    }
    Win32DockWindow& window = *dock.value();
    std::jthread watcher([&window](std::stop_token stop) {
        while (!stop.stop_requested()) {
            window.place({0, 0, 1280, 96});
            window.show_topmost();
            window.hide();
            std::this_thread::sleep_for(30ms);
        }
    });
    pump_messages_for(40ms);
    quitting.set_value();
    watcher.request_stop();
    watcher.join();
    ended.set_value(true);
}

TEST(DockWindow, QuitWhileTheWatcherRevealsAndHidesEndsWithinTwoSecondsEveryTime) {
    for (int quit = 1; quit <= 50; ++quit) {
        std::promise<void> quitting;
        std::promise<bool> ended;
        auto quit_started = quitting.get_future();
        auto done = ended.get_future();
        std::thread ui(run_until_quit, std::move(quitting), std::move(ended));
        // The window and the loop get what a busy machine needs; Quit itself gets 2 s.
        bool in_time =
            quit_started.wait_for(60s) == std::future_status::ready && done.wait_for(2s) == std::future_status::ready;
        if (!in_time) {
            ui.detach();  // stuck for good; the end of the test program ends it
            FAIL() << "Quit " << quit << " of 50 did not end within 2 s";
        }
        ui.join();
        ASSERT_TRUE(done.get()) << "the dock window of Quit " << quit << " was not created";
    }
}

TEST(DockWindow, ClosingItIsHandedToTheDockAndTheProgramRunsOn) {
    int closes = 0;
    auto dock = Win32DockWindow::create([] {}, [&closes] { ++closes; });
    ASSERT_TRUE(dock.ok()) << dock.error();
    HWND window = dock.value()->handle();
    dock.value()->show_topmost();
    ASSERT_TRUE(IsWindowVisible(window));

    // What the window manager makes of Alt+F4 on the focused window.
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);

    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(IsWindow(window));
    MSG quit;
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the message loop was told to end";
}

}  // namespace
}  // namespace ostavel
