#pragma once
// The one owner of the dock's state: shown or hidden, the panel, the monitor of the last reveal
// and the hide countdown. The edge watcher, the commands, the tray and a second start all change
// the dock through it; without a dock window each change does nothing. Its lock is held for the
// state only, never across a window call.

#include "core/data/settings.h"
#include "core/dock/host_ports.h"
#include "core/dock/monitor_rect.h"
#include "core/steady_clock.h"

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace ostavel {

class DockController {
public:
    DockController(Desktop& desktop, EventSink& events, const LiveSettings& settings)
        : desktop_(desktop), events_(events), settings_(settings) {}
    DockController(const DockController&) = delete;
    DockController& operator=(const DockController&) = delete;

    // Called after every change of the dock's state or settings, so that the edge watcher, which
    // may be waiting for a band, looks again. Set once, before the watcher starts.
    void on_change(std::function<void()> changed) { on_change_ = std::move(changed); }

    // Where the edge asks whether a full-screen window holds the monitor; without one it never
    // does. Set once, before the watcher starts.
    void check_full_screen_with(FullScreenCheck& check) { full_screen_ = &check; }

    Desktop& desktop() { return desktop_; }
    Settings settings() const { return settings_.get(); }
    bool expanded() const;
    bool panel_open() const;
    // Whether the hide countdown runs: the pointer has left the shown ribbon.
    bool hide_countdown_running() const;

    // The watcher saw a rest on the edge of `monitor`: shown there and the page told; unless the
    // settings keep the edge to a full-screen window there.
    void reveal_at_edge(const MonitorRect& monitor);
    // The reveal shortcut: shown on the monitor under the cursor, and the page asked to put the
    // keyboard focus on the ribbon (the host gives the window the focus).
    void reveal_for_keyboard();
    // Shown on the monitor under the cursor (else the last one, else the primary) at ribbon
    // thickness, topmost without taking the focus; or hidden where it is, the panel forgotten.
    void set_expanded(bool expanded);
    // Hidden from outside the page (the hide countdown ran out, the window was asked to close),
    // and the page told.
    void hide_and_tell();
    // Inverts the dock's state and tells the page the new one.
    void toggle();
    // Another start of the program reveals this one's dock and tells the page.
    void on_second_instance();
    // The tray asked for the settings panel: revealed, and the page asked to open it.
    void show_settings();
    // The page opened or closed a panel: panel or ribbon thickness, shown topmost. Either way the
    // hide countdown starts afresh.
    void set_panel(bool open);
    // New settings: a shown dock follows them at once on its monitor; a hidden one takes them at
    // its next reveal.
    void relayout();
    // The desktop's monitors now. When the monitor of the last reveal changed, the dock follows
    // the monitor now holding its top-left corner; when there is none, a shown dock hides and the
    // page is told, and the next reveal finds its monitor afresh.
    void follow_monitors(const std::vector<MonitorRect>& monitors);
    // Right after the window is made: ribbon thickness on the primary monitor, still hidden.
    void place_at_start();

    // The watcher's look at the shown ribbon: whether the pointer is inside the window at `now`.
    // Outside for the hide delay, the dock collapses and the page is told; an open panel never
    // hides.
    void pointer_seen(bool inside_window, SteadyInstant now);

private:
    struct State {
        bool expanded = false;
        bool panel_open = false;
        std::optional<MonitorRect> monitor;       // where the dock was last revealed
        std::optional<SteadyInstant> leave_since;  // pointer outside the shown ribbon since
    };

    void reveal_on(DockWindow& window, const std::optional<MonitorRect>& monitor);
    void collapse(DockWindow& window);
    void place(DockWindow& window, const Settings& settings, bool panel);
    std::optional<MonitorRect> monitor_under_cursor();
    void tell_changed();

    Desktop& desktop_;
    EventSink& events_;
    const LiveSettings& settings_;
    std::function<void()> on_change_;
    FullScreenCheck* full_screen_ = nullptr;
    mutable std::mutex lock_;
    State state_;
};

}  // namespace ostavel
