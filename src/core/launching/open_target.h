#pragma once
// Starting programs and opening folders and files, with the texts the page shows on failure.
// Each blocks until the system has accepted or refused; none waits for the program.

#include "core/os_ports.h"
#include "text/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

// The answer to a click on a pin, which the page turns into a toast.
struct LaunchOutcome {
    std::string action;  // "launched", "focused" or "opened"
    std::optional<std::string> error;

    bool operator==(const LaunchOutcome&) const = default;
};

// Compact JSON, "action" first; "error" only when there is one.
std::string render_launch_outcome(const LaunchOutcome& outcome);

// The shortcut file itself, through the shell, with the argument text unsplit.
Status launch_shortcut(Starter& starter, const std::string& target, const std::optional<std::string>& args);

// A new process with the words of `args`, working in the target's own folder when it has one.
Status spawn_executable(Starter& starter, const std::string& target, const std::optional<std::string>& args);

// A folder or file pin: checked to exist, then opened with the shell. Always action "opened".
LaunchOutcome open_pin_target(Starter& starter, FileSystem& files, const std::string& target);

// Opening a web address in the user's default browser, for the page's outward links.
// Only "https://" and "http://" addresses, exactly so spelled after trimming white space, go to
// the shell; anything else is refused with the address as it was sent.
Status open_external(Starter& starter, std::string_view url);

}  // namespace ostavel
