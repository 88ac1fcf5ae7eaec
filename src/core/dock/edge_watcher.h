#pragma once
// The watcher that reveals the dock when the cursor rests on the configured edge and hides it
// when the cursor has stayed away from the ribbon. It looks often while the cursor rests in an
// edge band, rarely while the ribbon is shown, and not at all while nothing can happen: then it
// waits for the desktop to say that the pointer entered a band or that something changed.

#include "core/dock/dock_controller.h"
#include "core/steady_clock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace ostavel {

inline constexpr std::chrono::milliseconds kBandPause{30};
inline constexpr std::chrono::milliseconds kIdlePause{120};

// The 3-pixel band along `edge` of the monitor, every monitor's own edge counting, also one
// that borders another monitor.
WindowRect edge_band(const MonitorRect& monitor, DockEdge edge);
bool in_edge_band(const MonitorRect& monitor, DockEdge edge, ScreenPoint cursor);

// What the watcher waits for before its next look.
struct WatcherWait {
    // A look after this long; none: only when woken.
    std::optional<std::chrono::milliseconds> pause;
    // The bands whose entering by the pointer wakes the watcher (none: no band counts now).
    // Besides, a change of the monitors or of the dock's state always wakes it.
    std::vector<WindowRect> bands;
    // Where the look found the pointer while the dock is expanded, for a desktop whose bands
    // follow it; nothing otherwise, or when it could not be read.
    std::optional<ScreenPoint> pointer;

    bool operator==(const WatcherWait&) const = default;
};

class EdgeWatcher {
public:
    EdgeWatcher(DockController& dock, SteadyClock& clock) : dock_(dock), clock_(clock) {}

    // One look at the cursor and the dock; answers what to wait for before the next.
    WatcherWait tick();

    // tick(), with any failure escaping it reported on standard error and the beat skipped.
    WatcherWait guarded_tick();

private:
    // True when the list was read anew and holds a monitor.
    bool read_monitors_if_changed();
    void watch_ribbon(std::optional<ScreenPoint> cursor);
    WatcherWait watch_edges();

    DockController& dock_;
    SteadyClock& clock_;
    std::optional<SteadyInstant> reveal_since_;  // cursor in an edge band since
    std::optional<std::vector<MonitorRect>> monitors_;  // as last read
    std::uint64_t monitor_changes_ = 0;  // the desktop's count of changes at that reading
};

// How the watcher spends the time between two ticks; the desktop host supplies the wake-ups.
class PauseWaiter {
public:
    virtual ~PauseWaiter() = default;
    // Returns after the pause, when the pointer enters one of the bands, when the monitors
    // change, when wake() is called, or when `stop` is requested.
    virtual void wait(const WatcherWait& what, std::stop_token stop) = 0;
    // The dock's state changed elsewhere (a reveal from the tray, a panel closing, new settings):
    // the watcher must look now. Safe from any thread.
    virtual void wake() = 0;
};

// For a desktop that cannot tell when the pointer enters a band: the watcher polls, every
// pause or, when it would wait for a band, every kIdlePause.
class SleepingPause final : public PauseWaiter {
public:
    void wait(const WatcherWait& what, std::stop_token stop) override;
    void wake() override;

private:
    std::mutex lock_;
    std::condition_variable_any woken_;
    bool wake_pending_ = false;
};

// Ticks and pauses until `stop` is requested; the program never requests it.
void run_edge_watcher(EdgeWatcher& watcher, PauseWaiter& pauses, std::stop_token stop);

// The watcher on a thread of its own, after a first look taken before it returns (a cursor
// already on the edge reveals at once); changes of the dock's state wake it through `pauses`.
std::jthread start_edge_watcher(DockController& dock, SteadyClock& clock, PauseWaiter& pauses);

}  // namespace ostavel
