// The message-only window the hot key and the instance channel's reply are carried by.

#include "platform/win32/message_window.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace ostavel {
namespace {

constexpr wchar_t kClass[] = L"Ostavel.Test.MessageWindow";
constexpr UINT kAsk = WM_APP + 7;

LRESULT CALLBACK echo_user(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kAsk) {
        int* user = MessageWindow::user_of<int>(window);
        return user != nullptr ? *user : -1;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

TEST(MessageWindow, EachWindowOfOneClassReachesItsOwnUserAndGoesWithItsScope) {
    int first_user = 11;
    int second_user = 22;
    HWND first_handle = nullptr;
    {
        MessageWindow first(kClass, echo_user, &first_user);
        MessageWindow second(kClass, echo_user, &second_user);
        first_handle = first.handle();
        ASSERT_NE(first.handle(), nullptr);
        ASSERT_NE(second.handle(), nullptr);
        EXPECT_EQ(SendMessageW(first.handle(), kAsk, 0, 0), 11);
        EXPECT_EQ(SendMessageW(second.handle(), kAsk, 0, 0), 22);
        // Message-only: found where another program looks for the dock's instance window.
        EXPECT_NE(FindWindowExW(HWND_MESSAGE, nullptr, kClass, nullptr), nullptr);
        EXPECT_FALSE(IsWindowVisible(first.handle()));
    }
    EXPECT_FALSE(IsWindow(first_handle));
    EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, kClass, nullptr), nullptr);
    // The class outlives its windows: a later one is made as the first was.
    MessageWindow again(kClass, echo_user, &first_user);
    EXPECT_EQ(SendMessageW(again.handle(), kAsk, 0, 0), 11);
}

}  // namespace
}  // namespace ostavel
