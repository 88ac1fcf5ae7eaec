// The full-screen check and the reveal shortcut's hot key against the real window manager (Wine
// here), with windows of the test's own and keys typed through SendInput.

#include "platform/win32/hot_key.h"
#include "platform/win32/win32_full_screen.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace ostavel {
namespace {

// Handles this thread's messages until `done` holds or two seconds pass; whether it held.
bool pump_until(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

MonitorRect primary_monitor() {
    return {0, 0, static_cast<std::uint32_t>(GetSystemMetrics(SM_CXSCREEN)),
            static_cast<std::uint32_t>(GetSystemMetrics(SM_CYSCREEN)), 1.0};
}

TEST(FullScreen, AForegroundWindowCoveringTheMonitorHoldsIt) {
    MonitorRect monitor = primary_monitor();
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"Slideshow", WS_POPUP, 0, 0,
                                  static_cast<int>(monitor.width), static_cast<int>(monitor.height), nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    ASSERT_TRUE(pump_until([&] { return GetForegroundWindow() == window; }));

    Win32FullScreen check;
    EXPECT_TRUE(check.full_screen_on(monitor));
    EXPECT_FALSE(check.full_screen_on({static_cast<std::int32_t>(monitor.width), 0, 1920, 1080, 1.0}))
        << "a monitor beside it stays free";

    // One row short of the monitor: a window like any other.
    SetWindowPos(window, nullptr, 0, 0, static_cast<int>(monitor.width), static_cast<int>(monitor.height) - 1,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(check.full_screen_on(monitor));
    DestroyWindow(window);
}

// Ctrl+Alt+`key` typed as the keyboard would type it.
void type_ctrl_alt(WORD key) {
    std::vector<INPUT> inputs;
    for (WORD k : {WORD{VK_CONTROL}, WORD{VK_MENU}, key}) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = k;
        inputs.push_back(down);
    }
    for (WORD k : {key, WORD{VK_MENU}, WORD{VK_CONTROL}}) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = k;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST(HotKey, AHeldCombinationIsPressedAndAnotherHoldersIsRefused) {
    int presses = 0;
    Win32HotKey hot_key([&presses] { ++presses; });

    // Taken from another thread, as the settings command takes it: this thread's loop answers.
    Status held;
    std::atomic<bool> answered = false;
    std::thread settings([&] {
        held = hot_key.hold(KeyCombination{kCtrlKey | kAltKey, "K"});
        answered = true;
    });
    EXPECT_TRUE(pump_until([&] { return answered.load(); }));
    while (!answered) pump_until([&] { return answered.load(); });
    settings.join();
    ASSERT_TRUE(held.ok()) << held.error();

    type_ctrl_alt('K');
    EXPECT_TRUE(pump_until([&] { return presses == 1; }));

    // Held by someone else: refused, and ours stays.
    ASSERT_TRUE(RegisterHotKey(nullptr, 7, MOD_CONTROL | MOD_ALT, 'T'));
    auto taken = hot_key.hold(KeyCombination{kCtrlKey | kAltKey, "T"});
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error(), "the shortcut is already taken by another program");
    type_ctrl_alt('K');
    EXPECT_TRUE(pump_until([&] { return presses == 2; }));
    UnregisterHotKey(nullptr, 7);

    // Released: free for anyone.
    ASSERT_TRUE(hot_key.hold(std::nullopt).ok());
    EXPECT_TRUE(RegisterHotKey(nullptr, 8, MOD_CONTROL | MOD_ALT, 'K'));
    UnregisterHotKey(nullptr, 8);
}

}  // namespace
}  // namespace ostavel
