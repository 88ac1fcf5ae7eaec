#pragma once
// Whether the active window fills a monitor on an X11 desktop (EWMH), through a display
// connection of its own: the edge watcher asks from its thread.

#include "core/dock/host_ports.h"

#include <memory>
#include <mutex>
#include <string>

namespace ostavel {

class X11Connection;

class X11FullScreen final : public FullScreenCheck {
public:
    // `display_name`: as for XOpenDisplay; empty means $DISPLAY. Without a display nothing fills
    // any monitor.
    explicit X11FullScreen(const std::string& display_name = {});
    ~X11FullScreen() override;

    // The window manager's active window, when it is in the full-screen state with its centre on
    // `monitor`, or covers `monitor` and is not the desktop's own window.
    bool full_screen_on(const MonitorRect& monitor) override;

private:
    std::mutex lock_;
    std::unique_ptr<X11Connection> connection_;  // Xlib's macros stay out of this header
};

}  // namespace ostavel
