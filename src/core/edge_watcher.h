#pragma once
// The watcher that reveals the dock when the cursor rests on the configured edge and hides it
// when the cursor has stayed away from the ribbon. It polls: often while the cursor is in an
// edge band, rarely otherwise.

#include "core/dock_operations.h"
#include "core/steady_clock.h"

#include <chrono>
#include <optional>
#include <stop_token>
#include <thread>

namespace ostavel {

inline constexpr std::chrono::milliseconds kBandPause{30};
inline constexpr std::chrono::milliseconds kIdlePause{120};

// The 3-pixel band along `edge` of the monitor, every monitor's own edge counting, also one
// that borders another monitor.
bool in_edge_band(const MonitorRect& monitor, DockEdge edge, ScreenPoint cursor);

class EdgeWatcher {
public:
    EdgeWatcher(const Dock& dock, SteadyClock& clock) : dock_(dock), clock_(clock) {}

    // One look at the cursor and the dock; answers the pause before the next.
    std::chrono::milliseconds tick();

    // tick(), with any failure escaping it reported on standard error and the beat skipped.
    std::chrono::milliseconds guarded_tick();

private:
    void watch_ribbon();
    std::chrono::milliseconds watch_edges();

    Dock dock_;
    SteadyClock& clock_;
    std::optional<SteadyInstant> reveal_since_;  // cursor in an edge band since
};

// How the watcher spends a pause between two ticks.
class PauseWaiter {
public:
    virtual ~PauseWaiter() = default;
    // Returns after `pause`, when `stop` is requested, or earlier when the desktop knows that a
    // look now is worth it (the pointer moved): then the cursor reaching an edge is seen at
    // once instead of up to a pause late.
    virtual void wait(std::chrono::milliseconds pause, std::stop_token stop) = 0;
};

// Sleeps the whole pause.
class SleepingPause final : public PauseWaiter {
public:
    void wait(std::chrono::milliseconds pause, std::stop_token stop) override;
};

// Ticks and pauses until `stop` is requested; the program never requests it.
void run_edge_watcher(EdgeWatcher& watcher, PauseWaiter& pauses, std::stop_token stop);

// The watcher on a thread of its own.
std::jthread start_edge_watcher(const Dock& dock, SteadyClock& clock, PauseWaiter& pauses);

}  // namespace ostavel
