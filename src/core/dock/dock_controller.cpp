/*
 * Changes the dock's state and its window together, for callers that may be on different threads.
 * Reveals go through reveal_on and hiding through collapse; both update the state in short locked
 * sections, call the window between them and end with tell_changed. The methods that must inform
 * the page emit their event after that. The mutex is not recursive, so no method may call another
 * that locks while it holds the lock itself.
 */
#include "core/dock/dock_controller.h"

#include "core/dock/dock_events.h"
#include "core/dock/dock_geometry.h"

#include <algorithm>

namespace ostavel {

bool DockController::expanded() const {
    std::lock_guard lock(lock_);
    return state_.expanded;
}

bool DockController::panel_open() const {
    std::lock_guard lock(lock_);
    return state_.panel_open;
}

bool DockController::hide_countdown_running() const {
    std::lock_guard lock(lock_);
    return state_.leave_since.has_value();
}

void DockController::reveal_at_edge(const MonitorRect& monitor) {
    DockWindow* window = desktop_.find_dock_window();
    if (window == nullptr) return;
    // With no full-screen check set, the reveal goes ahead whatever the setting says.
    if (!settings().revealOverFullScreen && full_screen_ != nullptr && full_screen_->full_screen_on(monitor)) return;
    reveal_on(*window, monitor);
    events_.emit(kEdgeEnterEvent, kNullPayload);
}

void DockController::reveal_for_keyboard() {
    DockWindow* window = desktop_.find_dock_window();
    if (window == nullptr) return;
    reveal_on(*window, monitor_under_cursor());
    events_.emit(kFocusRibbonEvent, kNullPayload);
}

void DockController::set_expanded(bool expanded) {
    DockWindow* window = desktop_.find_dock_window();
    if (window == nullptr) return;
    if (expanded) {
        reveal_on(*window, monitor_under_cursor());
    } else {
        collapse(*window);
    }
}

void DockController::hide_and_tell() {
    set_expanded(false);
    events_.emit(kTrayToggleEvent, expanded_payload(false));
}

void DockController::toggle() {
    // expanded() takes and releases the lock by itself, before set_expanded needs it.
    bool expanded = !this->expanded();
    set_expanded(expanded);
    events_.emit(kTrayToggleEvent, expanded_payload(expanded));
}

void DockController::on_second_instance() {
    set_expanded(true);
    events_.emit(kTrayToggleEvent, expanded_payload(true));
}

void DockController::show_settings() {
    set_expanded(true);
    events_.emit(kTrayToggleEvent, kSettingsPayload);
}

void DockController::set_panel(bool open) {
    DockWindow* window = desktop_.find_dock_window();
    if (window == nullptr) return;
    {
        std::lock_guard lock(lock_);
        state_.panel_open = open;
        state_.leave_since.reset();
    }
    place(*window, settings(), open);
    window->show_topmost();
    tell_changed();
}

void DockController::relayout() {
    tell_changed();  // the edge or the delays may have changed
    DockWindow* window = desktop_.find_dock_window();
    if (window == nullptr) return;
    bool panel = false;
    {
        std::lock_guard lock(lock_);
        // A hidden dock needs no placing now, because reveal_on places it with the settings of
        // that moment.
        if (!state_.expanded) return;
        panel = state_.panel_open;
    }
    place(*window, settings(), panel);
}

void DockController::place_at_start() {
    DockWindow* window = desktop_.find_dock_window();
    if (window == nullptr) return;
    place(*window, settings(), false);
}

void DockController::pointer_seen(bool inside_window, SteadyInstant now) {
    std::uint64_t hide_delay_ms = settings().hideDelayMs;
    {
        std::lock_guard lock(lock_);
        auto& leave_since = state_.leave_since;
        // Any of these cancels the countdown, so separate short absences never add up to the hide
        // delay.
        if (!state_.expanded || state_.panel_open || inside_window) {
            leave_since.reset();
            return;
        }
        start_timing(leave_since, now);
        if (!has_elapsed(*leave_since, now, hide_delay_ms)) return;
    }
    // Called after the lock is released, since collapse takes it again.
    hide_and_tell();
}

void DockController::follow_monitors(const std::vector<MonitorRect>& monitors) {
    std::optional<MonitorRect> moved_to;
    bool expanded = false;
    bool panel = false;
    {
        std::lock_guard lock(lock_);
        if (!state_.monitor) return;
        // Equality covers the whole record, so a change of any compared field counts as a changed
        // monitor.
        if (std::find(monitors.begin(), monitors.end(), *state_.monitor) != monitors.end()) return;
        // A monitor resized or rescaled in place still holds its old top-left corner.
        moved_to = monitor_holding(monitors, {state_.monitor->x, state_.monitor->y});
        // Stored even when empty and even while hidden, so that a later place() does not use a
        // rectangle that is gone.
        state_.monitor = moved_to;
        expanded = state_.expanded;
        panel = state_.panel_open;
    }
    DockWindow* window = desktop_.find_dock_window();
    if (window == nullptr || !expanded) return;
    if (moved_to) {
        place(*window, settings(), panel);
    } else {
        hide_and_tell();
    }
}

void DockController::reveal_on(DockWindow& window, const std::optional<MonitorRect>& monitor) {
    {
        std::lock_guard lock(lock_);
        state_.leave_since.reset();
        // The monitor is stored before place(), which reads it from the state. Without a new one,
        // the last monitor stays.
        if (monitor) state_.monitor = monitor;
    }
    place(window, settings(), false);
    window.show_topmost();
    {
        std::lock_guard lock(lock_);
        // Set only after the window is shown; until then pointer_seen keeps clearing the
        // countdown.
        state_.expanded = true;
    }
    tell_changed();
}

void DockController::collapse(DockWindow& window) {
    {
        std::lock_guard lock(lock_);
        state_.leave_since.reset();
        state_.panel_open = false;
    }
    window.hide();
    {
        std::lock_guard lock(lock_);
        state_.expanded = false;
    }
    tell_changed();
}

// On the monitor of the last reveal, or the primary one before any; with no monitor at all the
// window keeps its rectangle.
void DockController::place(DockWindow& window, const Settings& settings, bool panel) {
    std::optional<MonitorRect> monitor;
    {
        std::lock_guard lock(lock_);
        // Copied under the lock, so that the desktop and window calls below run without it.
        monitor = state_.monitor;
    }
    if (!monitor) monitor = desktop_.primary_monitor();
    if (!monitor) return;
    double base = panel ? kPanelThickness : ribbon_thickness(settings.edge);
    window.place(dock_rect(*monitor, settings.edge, dock_thickness(base, settings.uiScale, monitor->scale_factor)));
}

// The first monitor, in the system's order, that holds the cursor.
std::optional<MonitorRect> DockController::monitor_under_cursor() {
    auto cursor = desktop_.cursor_position();
    if (!cursor) return std::nullopt;
    auto monitors = desktop_.monitors();
    return monitors ? monitor_holding(*monitors, *cursor) : std::nullopt;
}

void DockController::tell_changed() {
    // Calling an empty std::function would throw. Callers have released the lock by now, so the
    // callback may query this controller.
    if (on_change_) on_change_();
}

}  // namespace ostavel
