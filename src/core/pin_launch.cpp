#include "core/pin_launch.h"

#include "core/nul_free_text.h"
#include "core/open_target.h"
#include "core/pin_store.h"
#include "core/running_processes.h"
#include "core/window_choice.h"

#include <algorithm>

namespace ostavel {
namespace {

// Records the click as accepted, unless the same pin was accepted less than the debounce ago. A
// refused click leaves the stored instant alone, so a burst is measured from its first click.
bool accept_click(AppState& state, SteadyClock& clock, const std::string& id) {
    std::lock_guard lock(state.last_launch_lock);
    SteadyInstant now = clock.now();
    auto last = state.last_launch.find(id);
    if (last != state.last_launch.end() && !has_elapsed(last->second, now, kLaunchDebounceMs)) return false;
    state.last_launch.insert_or_assign(id, now);
    return true;
}

std::string_view action_when_refused(PinKind kind) { return kind == PinKind::app ? "focused" : "opened"; }

LaunchOutcome launched(const Status& started) {
    return {"launched", started.ok() ? std::nullopt : std::optional<std::string>(started.error())};
}

}  // namespace

LaunchOutcome pin_launch(AppState& state, const LaunchPorts& ports, std::string_view id) {
    std::vector<Pin> pins = list_pins(state.data_dir);
    auto pin = std::find_if(pins.begin(), pins.end(), [&](const Pin& p) { return p.id == id; });
    if (pin == pins.end()) return {"launched", "Pin not found: " + std::string(id)};
    if (!accept_click(state, ports.clock, pin->id)) return {std::string(action_when_refused(pin->kind)), "debounced"};
    return launch_pin(ports, *pin);
}

LaunchOutcome launch_pin(const LaunchPorts& ports, const Pin& pin) {
    // A pins file edited by hand may still hold one; launching it would start something else.
    const char* action = pin.kind == PinKind::app ? "launched" : "opened";
    if (Status clean = require_nul_free("Path", pin.target); !clean.ok()) return {action, clean.error()};
    if (Status clean = require_nul_free("Arguments", pin.args.value_or("")); !clean.ok())
        return {action, clean.error()};
    if (pin.kind != PinKind::app) return open_pin_target(ports.starter, ports.files, pin.target);

    bool shortcut = is_shortcut_target(ports.traits, pin.target);
    // An unreadable shortcut is started through the shell without looking for a running copy.
    std::optional<std::string> executable = shortcut ? ports.shortcuts.resolve_shortcut(pin.target) : pin.target;
    if (executable) {
        auto pids = find_running_processes(ports.processes, *executable);
        auto classes = shortcut ? ports.shortcuts.window_classes(pin.target) : std::vector<std::string>{};
        if (!pids.empty() || !classes.empty()) {
            if (auto window = pick_window(ports.windows, pids, classes)) {
                ports.windows.bring_to_front(*window);
                return {"focused", std::nullopt};
            }
        }
    }
    return launched(shortcut ? launch_shortcut(ports.starter, pin.target, pin.args)
                             : spawn_executable(ports.starter, pin.target, pin.args));
}

}  // namespace ostavel
