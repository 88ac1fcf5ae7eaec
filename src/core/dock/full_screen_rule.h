#pragma once
// When a window counts as filling a monitor, on every desktop alike.

#include "core/dock/host_ports.h"

namespace ostavel {

// The window covers the whole monitor (its edges on or beyond the monitor's).
bool covers_monitor(const WindowRect& window, const MonitorRect& monitor);

// The window's centre lies on the monitor: where a window the desktop calls full screen is.
bool centred_on(const WindowRect& window, const MonitorRect& monitor);

}  // namespace ostavel
