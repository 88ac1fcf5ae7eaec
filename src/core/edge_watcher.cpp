/*
 * Polls the cursor to reveal the dock from a screen edge and to hide it again. Each tick takes one
 * of two paths: an expanded dock is watched for the cursor leaving the ribbon, a hidden one for
 * the cursor resting in an edge band. Both store the first instant of the stay and compare later
 * ticks with it; the cursor coming back to the ribbon, or leaving the band, clears that instant.
 * The hide countdown sits in the shared state behind a lock because the dock operations clear it
 * too, while the reveal countdown belongs to the watcher.
 */
#include "core/edge_watcher.h"

#include "core/diagnostics.h"
#include "core/dock_events.h"
#include "core/dock_geometry.h"
#include "core/settings_store.h"

#include <condition_variable>
#include <exception>
#include <mutex>

namespace ostavel {

bool in_edge_band(const MonitorRect& monitor, DockEdge edge, ScreenPoint cursor) {
    constexpr std::int64_t kBand = 3;
    std::int64_t x = cursor.x;
    std::int64_t y = cursor.y;
    std::int64_t left = monitor.x;
    std::int64_t top = monitor.y;
    std::int64_t right = left + monitor.width;
    std::int64_t bottom = top + monitor.height;
    switch (edge) {
        case DockEdge::top:
            return left <= x && x < right && top <= y && y < top + kBand;
        case DockEdge::left:
            return top <= y && y < bottom && left <= x && x < left + kBand;
        case DockEdge::right:
            // On a monitor 1920 wide at x = 0 this accepts x = 1917, 1918 and 1919.
            return top <= y && y < bottom && right - kBand <= x && x < right;
    }
    return false;
}

std::chrono::milliseconds EdgeWatcher::tick() {
    if (dock_.state.expanded) {
        if (dock_.state.panel_open) {
            // An open panel never hides; its countdown starts afresh once it closes.
            std::lock_guard lock(dock_.state.leave_since_lock);
            dock_.state.leave_since.reset();
        } else {
            watch_ribbon();
        }
        // A reveal countdown left over from before would let the dock return at once after hiding.
        reveal_since_.reset();
        return kIdlePause;
    }
    return watch_edges();
}

// Without a window, a cursor position or a rectangle this beat decides nothing, and a running
// countdown goes on.
void EdgeWatcher::watch_ribbon() {
    DockWindow* window = dock_.desktop.find_dock_window();
    if (window == nullptr) return;
    auto cursor = dock_.desktop.cursor_position();
    if (!cursor) return;
    auto rect = window->outer_rect();
    if (!rect) return;
    bool inside = rect_contains(*rect, *cursor);
    std::uint64_t hide_delay_ms = settings_snapshot(dock_.state).hideDelayMs;
    {
        // The block ends before set_dock_expanded is called, since that takes the same lock to
        // clear the countdown.
        std::lock_guard lock(dock_.state.leave_since_lock);
        auto& leave_since = dock_.state.leave_since;
        if (inside) {
            leave_since.reset();
            return;
        }
        SteadyInstant now = clock_.now();
        // The first beat outside starts the countdown. With beats 120 ms apart and a delay of 300
        // ms, those at 120 and 240 ms wait and the one at 360 ms hides the dock.
        if (!leave_since) leave_since = now;
        if (!has_elapsed(*leave_since, now, hide_delay_ms)) return;
        leave_since.reset();
    }
    set_dock_expanded(dock_, false);
    dock_.events.emit(kTrayToggleEvent, expanded_payload(false));
}

std::chrono::milliseconds EdgeWatcher::watch_edges() {
    Settings settings = settings_snapshot(dock_.state);
    auto cursor = dock_.desktop.cursor_position();
    auto monitor = cursor ? monitor_at_point(dock_, *cursor) : std::nullopt;
    // A monitor is found only for a known cursor, so the test order makes it valid to dereference
    // the cursor here.
    if (!monitor || !in_edge_band(*monitor, settings.edge, *cursor)) {
        reveal_since_.reset();
        return kIdlePause;
    }
    SteadyInstant now = clock_.now();
    if (!reveal_since_) reveal_since_ = now;
    if (has_elapsed(*reveal_since_, now, settings.revealDelayMs)) {
        set_dock_expanded(dock_, true);
        dock_.events.emit(kEdgeEnterEvent, kNullPayload);
        reveal_since_.reset();
    }
    return kBandPause;
}

std::chrono::milliseconds EdgeWatcher::guarded_tick() {
    try {
        return tick();
    } catch (...) {
        // The watcher is the dock's only way to reveal itself: one bad beat must not end it.
        report("poller tick panicked — bỏ qua 1 nhịp, app vẫn chạy");
        reveal_since_.reset();
        return kIdlePause;
    }
}

void SleepingPause::wait(std::chrono::milliseconds pause, std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any woken;
    std::unique_lock lock(mutex);
    // Nothing notifies this local condition and the predicate stays false, so the wait ends only
    // at the timeout or on a stop request.
    woken.wait_for(lock, stop, pause, [] { return false; });
}

void run_edge_watcher(EdgeWatcher& watcher, PauseWaiter& pauses, std::stop_token stop) {
    while (!stop.stop_requested()) pauses.wait(watcher.guarded_tick(), stop);
}

std::jthread start_edge_watcher(const Dock& dock, SteadyClock& clock, PauseWaiter& pauses) {
    // The Dock is copied but holds references, so the state, desktop, event sink, clock and waiter
    // must all outlive the thread.
    return std::jthread([dock, &clock, &pauses](std::stop_token stop) {
        EdgeWatcher watcher(dock, clock);
        run_edge_watcher(watcher, pauses, std::move(stop));
    });
}

}  // namespace ostavel
