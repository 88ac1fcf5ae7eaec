#pragma once
// The desktop program, the same on every desktop: data folder and settings, the single-instance
// guard, the shared state and the commands, then the dock window, its first placement, the tray
// icon, the start-with-login resync and the edge watcher, and the event loop.

#include "app/desktop_host.h"
#include "core/os_ports.h"

#include <string_view>

namespace ostavel {

// Returns the process's exit status: 0 after Quit or when another copy took over, non-zero
// when start-up failed (with one line on standard error). `tray_png` is the tray's icon.
int run_dock_program(DesktopHost& host, OsPorts os, std::string_view tray_png);

}  // namespace ostavel
