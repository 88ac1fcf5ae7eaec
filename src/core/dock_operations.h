#pragma once
// Showing, hiding and laying out the dock, shared by the commands, the edge watcher, the tray
// and a second start. Without a dock window each of them does nothing.

#include "core/app_state.h"
#include "core/host_ports.h"
#include "core/settings.h"

#include <optional>

namespace ostavel {

// What the dock operations work on.
struct Dock {
    AppState& state;
    Desktop& desktop;
    EventSink& events;
};

// The first monitor, in the system's order, that holds the point.
std::optional<MonitorRect> monitor_at_point(const Dock& dock, ScreenPoint point);

// Sizes and places the window on the monitor of the last reveal, or the primary one before any;
// with no monitor at all the window keeps its rectangle.
void apply_dock_geometry(const Dock& dock, DockWindow& window, double ui_scale, DockEdge edge, double base);

// Reveal: on the monitor under the cursor, ribbon thickness, shown topmost without taking the
// focus. Collapse: hidden where it is, and the panel state forgotten.
void set_dock_expanded(const Dock& dock, bool expanded);

// Inverts the dock's state and tells the page the new one.
void toggle_dock(const Dock& dock);

// The page opened or closed a panel: panel or ribbon thickness, shown topmost.
void set_dock_panel(const Dock& dock, bool open);

// A revealed dock follows new settings at once, on the same monitor; a hidden one takes them at
// its next reveal.
void relayout_expanded_dock(const Dock& dock, const Settings& settings);

// Right after the window is made: ribbon thickness on the primary monitor, still hidden.
void place_dock_at_start(const Dock& dock);

// Another start of the program reveals this one's dock instead.
void on_second_instance(const Dock& dock);

}  // namespace ostavel
