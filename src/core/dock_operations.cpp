/*
 * Reveals, hides and lays out the dock window from the shared state, the settings and the
 * desktop's monitors. A reveal stores the monitor under the cursor, and later layouts read that
 * stored monitor, so the dock stays put while the cursor wanders. Placement goes through
 * apply_dock_geometry, which works out the thickness from a base value, the UI scale and the
 * monitor's scale factor. The optional change callback runs after the state is updated, and a
 * toggle or a second start also sends the page an event.
 */
#include "core/dock_operations.h"

#include "core/dock_events.h"
#include "core/dock_geometry.h"
#include "core/settings_store.h"

namespace ostavel {
namespace {

// Hands out a copy made under the lock, so callers can use the monitor without holding it.
std::optional<MonitorRect> dock_monitor(AppState& state) {
    std::lock_guard lock(state.dock_monitor_lock);
    return state.dock_monitor;
}

void clear_leave_since(AppState& state) {
    std::lock_guard lock(state.leave_since_lock);
    state.leave_since.reset();
}

void tell_dock_changed(AppState& state) {
    if (state.on_dock_change) state.on_dock_change();
}

// If the cursor or its monitor cannot be read, the monitor of the previous reveal stays in force.
// The desktop is asked before the lock is taken, so nobody waits on the lock during those calls.
void remember_monitor_under_cursor(const Dock& dock) {
    auto cursor = dock.desktop.cursor_position();
    if (!cursor) return;
    auto monitor = monitor_at_point(dock, *cursor);
    if (!monitor) return;
    std::lock_guard lock(dock.state.dock_monitor_lock);
    dock.state.dock_monitor = monitor;
}

}  // namespace

std::optional<MonitorRect> monitor_at_point(const Dock& dock, ScreenPoint point) {
    if (dock.desktop.find_dock_window() == nullptr) return std::nullopt;
    auto monitors = dock.desktop.monitors();
    return monitors ? monitor_holding(*monitors, point) : std::nullopt;
}

void apply_dock_geometry(const Dock& dock, DockWindow& window, double ui_scale, DockEdge edge, double base) {
    auto monitor = dock_monitor(dock.state);
    if (!monitor) monitor = dock.desktop.primary_monitor();
    if (!monitor) return;
    window.place(dock_rect(*monitor, edge, dock_thickness(base, ui_scale, monitor->scale_factor)));
}

void set_dock_expanded(const Dock& dock, bool expanded) {
    DockWindow* window = dock.desktop.find_dock_window();
    if (window == nullptr) return;
    // Both directions drop a running hide countdown, so a new reveal gets the full delay.
    clear_leave_since(dock.state);
    if (expanded) {
        // Must come before the layout, which reads the monitor stored here.
        remember_monitor_under_cursor(dock);
        Settings settings = settings_snapshot(dock.state);
        apply_dock_geometry(dock, *window, settings.uiScale, settings.edge, ribbon_thickness(settings.edge));
        window->show_topmost();
    } else {
        // Were this left set, the next reveal would count as an open panel and the edge watcher
        // would not hide it.
        dock.state.panel_open = false;
        window->hide();
    }
    dock.state.expanded = expanded;
    tell_dock_changed(dock.state);
}

void toggle_dock(const Dock& dock) {
    bool expanded = !dock.state.expanded;
    set_dock_expanded(dock, expanded);
    dock.events.emit(kTrayToggleEvent, expanded_payload(expanded));
}

void set_dock_panel(const Dock& dock, bool open) {
    DockWindow* window = dock.desktop.find_dock_window();
    if (window == nullptr) return;
    dock.state.panel_open = open;
    Settings settings = settings_snapshot(dock.state);
    apply_dock_geometry(dock, *window, settings.uiScale, settings.edge,
                        open ? kPanelThickness : ribbon_thickness(settings.edge));
    window->show_topmost();
    tell_dock_changed(dock.state);
}

void relayout_expanded_dock(const Dock& dock, const Settings& settings) {
    tell_dock_changed(dock.state);  // the edge or the delays may have changed
    if (!dock.state.expanded) return;
    DockWindow* window = dock.desktop.find_dock_window();
    if (window == nullptr) return;
    apply_dock_geometry(dock, *window, settings.uiScale, settings.edge,
                        dock.state.panel_open ? kPanelThickness : ribbon_thickness(settings.edge));
}

void place_dock_at_start(const Dock& dock) {
    DockWindow* window = dock.desktop.find_dock_window();
    if (window == nullptr) return;
    Settings settings = settings_snapshot(dock.state);
    apply_dock_geometry(dock, *window, settings.uiScale, settings.edge, ribbon_thickness(settings.edge));
}

void on_second_instance(const Dock& dock) {
    // This also runs when the dock is already out, and then moves it to the monitor under the
    // cursor.
    set_dock_expanded(dock, true);
    dock.events.emit(kTrayToggleEvent, expanded_payload(true));
}

}  // namespace ostavel
