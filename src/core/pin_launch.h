#pragma once
// A click on a pin: focus the program's window when it already runs, otherwise start or open
// the target. A second click on the same pin within 800 ms is refused, so that an impatient
// double click does not start a program twice.

#include "core/app_state.h"
#include "core/launch_outcome.h"
#include "core/os_ports.h"
#include "core/pin.h"
#include "core/shortcut_traits.h"

#include <cstdint>
#include <string_view>

namespace ostavel {

inline constexpr std::uint64_t kLaunchDebounceMs = 800;

struct LaunchPorts {
    SteadyClock& clock;
    ProcessList& processes;
    WindowList& windows;
    ShortcutReader& shortcuts;
    Starter& starter;
    FileSystem& files;
    const ShortcutTraits& traits;
};

// The pin with `id` from `pins.json`, debounced and launched. An unknown id or a failed launch
// is told inside the outcome.
LaunchOutcome pin_launch(AppState& state, const LaunchPorts& ports, std::string_view id);

// The launch itself, without the debounce.
LaunchOutcome launch_pin(const LaunchPorts& ports, const Pin& pin);

}  // namespace ostavel
