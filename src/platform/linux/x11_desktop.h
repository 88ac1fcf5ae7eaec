#pragma once
// The cursor and the monitors on X11, through a display connection of its own, so that the edge
// watcher's thread never touches GTK's.
//
// Under Xwayland the X server knows the pointer only while it is over an X window; elsewhere it
// keeps answering the last place it saw. There the cursor is answered as kPointerElsewhere, a
// point on no monitor: away from every edge band and outside the dock.

#include "core/dock/host_ports.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Xlib's Display, declared here so that Xlib's macros (Status, Bool…) stay out of our headers.

struct _XDisplay;

namespace ostavel {

inline constexpr ScreenPoint kPointerElsewhere{-2147483647 - 1, -2147483647 - 1};

class X11Desktop final : public Desktop {
public:
    // Nothing when the display cannot be opened. From then on the process ends, with a line on
    // standard error, as soon as any of its X connections finds the X server gone.
    static std::unique_ptr<X11Desktop> open(const char* display_name);
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // The dock window once it exists; before that, find_dock_window() answers nothing.
    void set_dock_window(DockWindow* window);

    // Safe from any thread.
    std::optional<ScreenPoint> cursor_position() override;
    std::optional<std::vector<MonitorRect>> monitors() override;
    std::uint64_t monitor_changes() override;
    std::optional<MonitorRect> primary_monitor() override;
    DockWindow* find_dock_window() override;

private:
    explicit X11Desktop(_XDisplay* display);
    // Reads the events at hand, counting the changes of the monitors among them.
    void take_monitor_events();
    void refresh_monitors_if_changed();

    std::mutex lock_;  // the connection and the monitor list
    _XDisplay* display_;
    int randr_event_base_ = 0;
    bool xwayland_ = false;
    std::optional<std::vector<MonitorRect>> monitors_;  // read again only when XRandR says so
    std::uint64_t changes_ = 0;
    bool stale_ = true;  // a change came since monitors_ was read
    std::optional<MonitorRect> primary_;
    DockWindow* dock_window_ = nullptr;
};

}  // namespace ostavel
