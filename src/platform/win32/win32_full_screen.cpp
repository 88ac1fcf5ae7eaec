#include "platform/win32/win32_full_screen.h"

#include "core/dock/full_screen_rule.h"

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <string_view>

namespace ostavel {
namespace {

// The desktop's icons live in Progman, or in a WorkerW behind a slideshow wallpaper; both cover
// the monitor whenever the user clicks the desktop.
bool is_desktop_or_shell(HWND window) {
    if (window == GetShellWindow() || window == GetDesktopWindow()) return true;
    std::array<wchar_t, 16> name{};
    int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    std::wstring_view class_name(name.data(), static_cast<std::size_t>(length));
    return class_name == L"Progman" || class_name == L"WorkerW";
}

}  // namespace

bool Win32FullScreen::full_screen_on(const MonitorRect& monitor) {
    HWND foreground = GetForegroundWindow();
    RECT r{};
    bool known = foreground != nullptr && GetWindowRect(foreground, &r);
    WindowRect rect{r.left, r.top, static_cast<std::uint32_t>(r.right - r.left),
                    static_cast<std::uint32_t>(r.bottom - r.top)};

    QUERY_USER_NOTIFICATION_STATE state{};
    if (SUCCEEDED(SHQueryUserNotificationState(&state))) {
        // Presentation mode asks for quiet on every monitor; a full-screen program holds its own.
        if (state == QUNS_PRESENTATION_MODE) return true;
        if ((state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN) && known && centred_on(rect, monitor)) {
            return true;
        }
    }
    return known && !is_desktop_or_shell(foreground) && covers_monitor(rect, monitor);
}

}  // namespace ostavel
