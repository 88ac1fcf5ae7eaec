#pragma once
// What the product's rules ask of the desktop host: the cursor, the monitors, the dock window,
// whether a full-screen window holds the foreground, the reveal shortcut's grab, the page's events
// and the event loop's end. Each host (src/shell/<toolkit>/) implements them.

#include "core/dock/key_combination.h"
#include "core/dock/monitor_rect.h"
#include "text/result.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ostavel {

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

// A window's outer rectangle in physical pixels.
struct WindowRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const WindowRect&) const = default;
};

class DockWindow {
public:
    virtual ~DockWindow() = default;
    virtual std::optional<WindowRect> outer_rect() = 0;
    // Size first, then position; a failure is ignored. Visibility and stacking stay as they are.
    virtual void place(const WindowRect& rect) = 0;
    // Visible above ordinary windows, without taking the focus from the user's application.
    virtual void show_topmost() = 0;
    virtual void hide() = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual std::optional<ScreenPoint> cursor_position() = 0;
    // Every monitor in the system's order; nothing when the listing fails.
    virtual std::optional<std::vector<MonitorRect>> monitors() = 0;
    // How many changes of the monitors the desktop has heard of so far: the list is worth
    // reading again only when this moved. Never a round trip to the system.
    virtual std::uint64_t monitor_changes() = 0;
    virtual std::optional<MonitorRect> primary_monitor() = 0;
    // The window labelled "main", or nothing before it exists (or after it is gone).
    virtual DockWindow* find_dock_window() = 0;
};

class FullScreenCheck {
public:
    virtual ~FullScreenCheck() = default;
    // Whether the foreground window fills `monitor` (a game, a video, a slideshow). Asked only
    // when a reveal is due, so it may take a round trip to the desktop.
    virtual bool full_screen_on(const MonitorRect& monitor) = 0;
};

class ShortcutGrab {
public:
    virtual ~ShortcutGrab() = default;
    // Takes `combination` for the whole desktop in place of the one held before; nothing
    // releases it. When it cannot be taken (another program holds it, the session gives no
    // global keys), the one before stays held and the answer says why. Safe from any thread.
    virtual Status hold(const std::optional<KeyCombination>& combination) = 0;
};

class EventSink {
public:
    virtual ~EventSink() = default;
    // Sends an event with a JSON payload to every listener of the page; a failure is ignored.
    virtual void emit(std::string_view event, std::string_view json_payload) = 0;
};

class ExitRequest {
public:
    virtual ~ExitRequest() = default;
    // Asks the event loop to end the program with exit status 0.
    virtual void request_exit() = 0;
};

}  // namespace ostavel
