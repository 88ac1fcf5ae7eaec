#include "platform/win32/top_level_windows.h"

#include <windows.h>

namespace ostavel {
namespace {

HWND window_of(WindowHandle handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }

BOOL CALLBACK collect(HWND window, LPARAM found) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    reinterpret_cast<std::vector<TopLevelWindow>*>(found)->push_back({
        .handle = reinterpret_cast<std::uintptr_t>(window),
        .owner_pid = pid,
        .visible = IsWindowVisible(window) != FALSE,
        .has_title = GetWindowTextLengthW(window) > 0,
        .minimised = IsIconic(window) != FALSE,
        .classes = {},
    });
    return TRUE;
}

}  // namespace

std::vector<TopLevelWindow> TopLevelWindows::top_level_windows() {
    std::vector<TopLevelWindow> found;
    // A failure part way leaves what was found so far, which is what is wanted.
    EnumWindows(collect, reinterpret_cast<LPARAM>(&found));
    return found;
}

void TopLevelWindows::bring_to_front(WindowHandle handle) {
    HWND window = window_of(handle);
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    HWND foreground = GetForegroundWindow();
    DWORD foreground_thread = foreground != nullptr ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    DWORD own_thread = GetCurrentThreadId();
    bool attached = foreground_thread != 0 && foreground_thread != own_thread &&
                    AttachThreadInput(own_thread, foreground_thread, TRUE);
    SetForegroundWindow(window);
    BringWindowToTop(window);
    if (attached) AttachThreadInput(own_thread, foreground_thread, FALSE);
}

}  // namespace ostavel
