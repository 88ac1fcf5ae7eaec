#pragma once
// The one record of state that the UI thread, the edge watcher and the launch workers share.
// Each mutex guards its own field only; a holder copies or updates and lets go at once, never
// across a file, window or registry call, and never while holding another of them.

#include "core/monitor_rect.h"
#include "core/settings.h"
#include "core/steady_clock.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace ostavel {

struct AppState {
    explicit AppState(std::filesystem::path data_folder, Settings loaded = {})
        : data_dir(std::move(data_folder)), settings(std::move(loaded)) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    const std::filesystem::path data_dir;

    std::mutex last_launch_lock;
    std::map<std::string, SteadyInstant> last_launch;  // per pin id, for the launch debounce

    std::mutex settings_lock;
    Settings settings;

    std::mutex leave_since_lock;
    std::optional<SteadyInstant> leave_since;  // cursor outside the revealed dock since

    std::mutex dock_monitor_lock;
    std::optional<MonitorRect> dock_monitor;  // where the dock was last revealed

    std::atomic<bool> expanded{false};
    std::atomic<bool> panel_open{false};

    // Called after the dock operations changed `expanded`, `panel_open` or the dock's settings,
    // so that the edge watcher, which may be waiting for a band, looks again. Set once, before
    // the watcher starts and before any caller of those operations runs.
    std::function<void()> on_dock_change;
};

}  // namespace ostavel
