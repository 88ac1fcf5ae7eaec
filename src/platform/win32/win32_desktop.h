#pragma once
// The cursor and the monitors as Win32 reports them to a per-monitor DPI aware process, in
// physical pixels. The monitor list is read once and again only when the displays change; the
// scales are read on every look at it.

#include "core/dock/host_ports.h"

#include <cstdint>
#include <mutex>

namespace ostavel {

class Win32Desktop final : public Desktop {
public:
    Win32Desktop();

    std::optional<ScreenPoint> cursor_position() override;
    std::optional<std::vector<MonitorRect>> monitors() override;
    std::uint64_t monitor_changes() override;
    std::optional<MonitorRect> primary_monitor() override;
    DockWindow* find_dock_window() override { return dock_; }

    void set_dock_window(DockWindow* dock) { dock_ = dock; }
    // After WM_DISPLAYCHANGE or WM_DPICHANGED.
    void refresh_monitors();

private:
    std::mutex lock_;
    std::optional<std::vector<MonitorRect>> monitors_;
    std::uint64_t changes_ = 0;  // refresh_monitors() calls so far
    DockWindow* dock_ = nullptr;
};

}  // namespace ostavel
