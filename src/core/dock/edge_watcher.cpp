#include "core/dock/edge_watcher.h"

#include "core/diagnostics.h"
#include "core/dock/dock_geometry.h"

#include <exception>
#include <memory>

namespace ostavel {

WindowRect edge_band(const MonitorRect& monitor, DockEdge edge) {
    constexpr std::uint32_t kBand = 3;
    return dock_rect(monitor, edge, kBand);
}

bool in_edge_band(const MonitorRect& monitor, DockEdge edge, ScreenPoint cursor) {
    return rect_contains(edge_band(monitor, edge), cursor);
}

namespace {

WatcherWait pause_for(std::chrono::milliseconds pause) { return {pause, {}, std::nullopt}; }

}  // namespace

WatcherWait EdgeWatcher::tick() {
    // A dock shown on a monitor that is gone must not stay there, whatever the pointer does.
    if (read_monitors_if_changed()) dock_.follow_monitors(*monitors_);
    if (dock_.expanded()) {
        reveal_since_.reset();
        // Read once, for the hide countdown and for the desktop's bands (see WatcherWait).
        auto cursor = dock_.desktop().cursor_position();
        // An open panel never hides; nothing happens until it closes or the dock is hidden, and
        // either wakes the watcher.
        if (dock_.panel_open()) return {std::nullopt, {}, cursor};
        watch_ribbon(cursor);
        return {kIdlePause, {}, cursor};
    }
    return watch_edges();
}

bool EdgeWatcher::read_monitors_if_changed() {
    // Reading the list may cost the system real work (every monitor's scale on Windows): it is
    // read again only after a change, or while the last reading found no monitor.
    Desktop& desktop = dock_.desktop();
    std::uint64_t changes = desktop.monitor_changes();
    if (monitors_ && !monitors_->empty() && changes == monitor_changes_) return false;
    // Counted before reading: a change heard of meanwhile is read at the next look.
    monitor_changes_ = changes;
    monitors_ = desktop.monitors();
    return monitors_ && !monitors_->empty();
}

void EdgeWatcher::watch_ribbon(std::optional<ScreenPoint> cursor) {
    DockWindow* window = dock_.desktop().find_dock_window();
    if (window == nullptr || !cursor) return;
    auto rect = window->outer_rect();
    if (!rect) return;
    dock_.pointer_seen(rect_contains(*rect, *cursor), clock_.now());
}

WatcherWait EdgeWatcher::watch_edges() {
    Settings settings = dock_.settings();
    Desktop& desktop = dock_.desktop();
    auto cursor = desktop.cursor_position();
    const auto& monitors = monitors_;
    if (!cursor || desktop.find_dock_window() == nullptr || !monitors || monitors->empty()) {
        // Without the cursor or the monitors no band can be watched: look again later.
        reveal_since_.reset();
        return pause_for(kIdlePause);
    }
    WatcherWait wait{std::nullopt, {}, std::nullopt};
    for (const auto& m : *monitors) wait.bands.push_back(edge_band(m, settings.edge));
    // The first monitor holding the cursor decides, as everywhere else; a cursor on no monitor
    // is in no band.
    auto monitor = monitor_holding(*monitors, *cursor);
    if (!monitor || !in_edge_band(*monitor, settings.edge, *cursor)) {
        reveal_since_.reset();
        return wait;
    }
    SteadyInstant now = clock_.now();
    start_timing(reveal_since_, now);
    if (has_elapsed(*reveal_since_, now, settings.revealDelayMs)) {
        // A monitor's scale can change with no display change told to the dock (Windows tells
        // only the windows on that monitor): the reveal reads the monitors of now.
        auto listed = desktop.monitors();
        if (auto current = listed ? monitor_holding(*listed, *cursor) : std::nullopt) monitor = current;
        dock_.reveal_at_edge(*monitor);
        reveal_since_.reset();
    }
    // The dwell is timed by looking: the bands stay watched meanwhile, since on some desktops the
    // band under the pointer is what tells where the pointer is.
    wait.pause = kBandPause;
    return wait;
}

WatcherWait EdgeWatcher::guarded_tick() {
    try {
        return tick();
    } catch (...) {
        // The watcher is the dock's only way to reveal itself: one bad beat must not end it.
        report("poller tick panicked — bỏ qua 1 nhịp, app vẫn chạy");
        reveal_since_.reset();
        return pause_for(kIdlePause);
    }
}

void SleepingPause::wait(const WatcherWait& what, std::stop_token stop) {
    std::unique_lock lock(lock_);
    woken_.wait_for(lock, stop, what.pause.value_or(kIdlePause), [this] { return wake_pending_; });
    wake_pending_ = false;
}

void SleepingPause::wake() {
    {
        std::lock_guard lock(lock_);
        wake_pending_ = true;
    }
    woken_.notify_all();
}

void run_edge_watcher(EdgeWatcher& watcher, PauseWaiter& pauses, std::stop_token stop) {
    while (!stop.stop_requested()) pauses.wait(watcher.guarded_tick(), stop);
}

std::jthread start_edge_watcher(DockController& dock, SteadyClock& clock, PauseWaiter& pauses) {
    dock.on_change([&pauses] { pauses.wake(); });
    // The first look is taken on the caller's thread, before anything can hold it: a cursor
    // already resting on the edge at start shows the dock before the page begins to load.
    auto watcher = std::make_unique<EdgeWatcher>(dock, clock);
    WatcherWait first = watcher->guarded_tick();
    return std::jthread([watcher = std::move(watcher), first, &pauses](std::stop_token stop) {
        pauses.wait(first, stop);
        run_edge_watcher(*watcher, pauses, std::move(stop));
    });
}

}  // namespace ostavel
