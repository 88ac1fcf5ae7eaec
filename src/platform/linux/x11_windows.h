#pragma once
// The top-level windows of an X11 desktop as its window manager lists them (EWMH), and
// bringing one to the front.

#include "core/os_ports.h"

#include <string>

namespace ostavel {

class X11WindowList final : public WindowList {
public:
    // `display_name`: as for XOpenDisplay; empty means $DISPLAY. Each call opens a connection
    // of its own, so that launches on several threads never share one.
    explicit X11WindowList(std::string display_name = {}) : display_name_(std::move(display_name)) {}

    // Topmost first. A window counts as visible when the window manager shows it or holds it
    // minimised (WM_STATE Normal or Iconic); without a window manager, when it is mapped. The
    // owner comes from _NET_WM_PID, else from the X server's record of the client. The dock's
    // own windows are left out. Nothing when the display cannot be opened.
    std::vector<TopLevelWindow> top_level_windows() override;
    // Asks the window manager to activate the window (which also restores a minimised one);
    // without a window manager, maps, raises and focuses it directly.
    void bring_to_front(WindowHandle window) override;

private:
    std::string display_name_;
};

}  // namespace ostavel
