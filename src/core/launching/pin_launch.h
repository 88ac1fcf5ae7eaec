#pragma once
// A click on a pin: focus the program's window when it already runs, otherwise start or open
// the target. A second click on the same pin within 800 ms is refused, so that an impatient
// double click does not start a program twice.

#include "core/launching/open_target.h"
#include "core/os_ports.h"
#include "core/pins/pin.h"
#include "core/pins/shortcut_traits.h"
#include "core/steady_clock.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <optional>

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

// When each pin's last accepted click was, shared by the launch workers.
class LaunchDebounce {
public:
    // Records the click as accepted, unless the same pin was accepted less than the debounce ago.
    // A refused click leaves the stored instant alone, so a burst is measured from its first click.
    bool accept(const std::string& id, SteadyInstant now);

private:
    std::mutex lock_;
    std::map<std::string, SteadyInstant> last_;
};

// The pin with `id` from `pins.json` in `data_dir`, debounced and launched. An unknown id or a
// failed launch is told inside the outcome.
LaunchOutcome pin_launch(const std::filesystem::path& data_dir, LaunchDebounce& debounce, const LaunchPorts& ports,
                         std::string_view id);

// The launch itself, without the debounce.
LaunchOutcome launch_pin(const LaunchPorts& ports, const Pin& pin);

}  // namespace ostavel
