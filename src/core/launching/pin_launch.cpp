/*
 * Turns a click on a pin into an outcome for the page. pin_launch lists the pins on each click,
 * finds the id, asks the debounce and hands the pin to launch_pin. That checks both texts for NUL
 * characters, sends folders and files to the shell, and for an app looks for a window to focus
 * before it starts anything. The instants of accepted clicks are the one state kept between calls,
 * guarded by the mutex in LaunchDebounce.
 */
#include "core/launching/pin_launch.h"

#include "core/launching/open_target.h"
#include "core/launching/running_processes.h"
#include "core/launching/window_choice.h"
#include "core/pins/pin_store.h"
#include "text/unicode.h"

#include <algorithm>

namespace ostavel {
namespace {

std::string_view action_when_refused(PinKind kind) { return kind == PinKind::app ? "focused" : "opened"; }

LaunchOutcome launched(const Status& started) {
    return {"launched", started.ok() ? std::nullopt : std::optional<std::string>(started.error())};
}

}  // namespace

bool LaunchDebounce::accept(const std::string& id, SteadyInstant now) {
    // Held over both the look-up and the write, so two workers handling the same pin cannot both
    // be accepted.
    std::lock_guard lock(lock_);
    auto last = last_.find(id);
    // With clicks at 0, 500 and 900 ms, the second is refused and the third accepted, being
    // measured from 0 and not from 500.
    if (last != last_.end() && !has_elapsed(last->second, now, kLaunchDebounceMs)) return false;
    last_.insert_or_assign(id, now);
    return true;
}

LaunchOutcome pin_launch(const std::filesystem::path& data_dir, LaunchDebounce& debounce, const LaunchPorts& ports,
                         std::string_view id) {
    std::vector<Pin> pins = list_pins(data_dir);
    auto pin = std::find_if(pins.begin(), pins.end(), [&](const Pin& p) { return p.id == id; });
    if (pin == pins.end()) return {"launched", "Pin not found: " + std::string(id)};
    // Asked only after the pin is found, so unknown ids leave no entry in the map.
    if (!debounce.accept(pin->id, ports.clock.now())) return {std::string(action_when_refused(pin->kind)), "debounced"};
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
    std::optional<std::string> executable = pinned_program(ports.shortcuts, ports.traits, pin);
    if (executable) {
        auto pids = RunningPrograms(ports.processes).find(*executable);
        // Classes can find the window even when `pids` is empty, as for a script that runs under
        // its interpreter.
        auto classes = shortcut ? ports.shortcuts.window_classes(pin.target) : std::vector<std::string>{};
        if (!pids.empty() || !classes.empty()) {
            if (auto window = pick_window(ports.windows, pids, classes)) {
                ports.windows.bring_to_front(*window);
                return {"focused", std::nullopt};
            }
        }
    }
    // Also reached when the program runs but pick_window finds no visible window of it.
    return launched(shortcut ? launch_shortcut(ports.starter, pin.target, pin.args)
                             : spawn_executable(ports.starter, pin.target, pin.args));
}

}  // namespace ostavel
