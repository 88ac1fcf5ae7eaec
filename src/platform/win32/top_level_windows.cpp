#include "platform/win32/top_level_windows.h"

#include <windows.h>

#include <dwmapi.h>

namespace ostavel {
namespace {

HWND window_of(WindowHandle handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }

// Windows on another virtual desktop and suspended Store apps are "visible" yet cloaked: they
// cannot be brought to the front, so they do not count as shown.
bool cloaked(HWND window) {
    DWORD cloak = 0;
    return SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloak, sizeof cloak)) && cloak != 0;
}

BOOL CALLBACK collect(HWND window, LPARAM found) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    reinterpret_cast<std::vector<TopLevelWindow>*>(found)->push_back({
        .handle = reinterpret_cast<std::uintptr_t>(window),
        .owner_pid = pid,
        .visible = IsWindowVisible(window) != FALSE && !cloaked(window),
        .has_title = GetWindowTextLengthW(window) > 0,
        .minimised = IsIconic(window) != FALSE,
        .classes = {},
    });
    return TRUE;
}

// Whether the window's thread takes a message within half a second.
bool answers(HWND window) {
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 500, nullptr) != 0;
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
    // Another program's window: a synchronous call would wait for ever on a hung program.
    ShowWindowAsync(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    HWND foreground = GetForegroundWindow();
    DWORD foreground_thread = foreground != nullptr ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    DWORD own_thread = GetCurrentThreadId();
    // Sharing input with a thread that does not answer makes the activation below wait for it:
    // a hung foreground program is not joined, the foreground is only asked for.
    bool attached = foreground_thread != 0 && foreground_thread != own_thread &&
                    answers(foreground) && AttachThreadInput(own_thread, foreground_thread, TRUE);
    SetForegroundWindow(window);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS);
    if (attached) AttachThreadInput(own_thread, foreground_thread, FALSE);
}

}  // namespace ostavel
