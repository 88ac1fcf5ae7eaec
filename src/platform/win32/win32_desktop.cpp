/*
 * Monitor rectangles are cached under a lock together with a change count, while the cursor, the
 * primary monitor and the scales are asked of Windows at each call. The constructor and later
 * refresh_monitors() calls enumerate through collect() and describe(); monitors() hands out a copy
 * of the result with fresh scales.
 */
#include "platform/win32/win32_desktop.h"

#include <shellscalingapi.h>
#include <windows.h>

namespace ostavel {
namespace {

double scale_of(HMONITOR monitor) {
    UINT dpi_x = 96;
    UINT dpi_y = 96;
    // A failed query counts as 96 DPI, scale 1.0; 144 DPI gives 1.5.
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y)) || dpi_x == 0) dpi_x = 96;
    return dpi_x / 96.0;
}

std::optional<MonitorRect> describe(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return std::nullopt;
    const RECT& r = info.rcMonitor;
    return MonitorRect{r.left, r.top, static_cast<std::uint32_t>(r.right - r.left),
                       static_cast<std::uint32_t>(r.bottom - r.top), scale_of(monitor)};
}

BOOL CALLBACK collect(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    // A monitor that cannot be described is left out and the enumeration goes on.
    if (auto rect = describe(monitor)) reinterpret_cast<std::vector<MonitorRect>*>(list)->push_back(*rect);
    return TRUE;
}

}  // namespace

Win32Desktop::Win32Desktop() { refresh_monitors(); }

std::optional<ScreenPoint> Win32Desktop::cursor_position() {
    POINT point{0, 0};
    if (!GetCursorPos(&point)) return std::nullopt;
    return ScreenPoint{point.x, point.y};
}

std::optional<std::vector<MonitorRect>> Win32Desktop::monitors() {
    std::optional<std::vector<MonitorRect>> list;
    {
        std::lock_guard hold(lock_);
        list = monitors_;
    }
    // A scale change on a monitor the dock is not on tells the dock nothing, while the monitor
    // rectangles in physical pixels stay as they were: the scales are read afresh each time.
    if (list) {
        for (auto& m : *list) {
            POINT centre{m.x + static_cast<LONG>(m.width / 2), m.y + static_cast<LONG>(m.height / 2)};
            // The cached centre finds the monitor again: x -1920 with width 1920 probes -960. With
            // no monitor there, the cached scale stays.
            if (HMONITOR monitor = MonitorFromPoint(centre, MONITOR_DEFAULTTONULL)) m.scale_factor = scale_of(monitor);
        }
    }
    return list;
}

std::uint64_t Win32Desktop::monitor_changes() {
    std::lock_guard hold(lock_);
    return changes_;
}

std::optional<MonitorRect> Win32Desktop::primary_monitor() {
    return describe(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

void Win32Desktop::refresh_monitors() {
    std::vector<MonitorRect> list;
    std::optional<std::vector<MonitorRect>> found;
    // Enumerated before the lock is taken, so readers wait only for the swap. A failure replaces
    // the old list with nothing and still counts as a change.
    if (EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&list))) found = std::move(list);
    std::lock_guard hold(lock_);
    ++changes_;
    monitors_ = std::move(found);
}

}  // namespace ostavel
