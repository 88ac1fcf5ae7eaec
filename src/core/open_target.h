#pragma once
// Starting programs and opening folders and files, with the texts the page shows on failure.
// Each blocks until the system has accepted or refused; none waits for the program.

#include "core/launch_outcome.h"
#include "core/os_ports.h"
#include "core/result.h"

#include <optional>
#include <string>

namespace ostavel {

// The shortcut file itself, through the shell, with the argument text unsplit.
Status launch_shortcut(Starter& starter, const std::string& target, const std::optional<std::string>& args);

// A new process with the words of `args`, working in the target's own folder when it has one.
Status spawn_executable(Starter& starter, const std::string& target, const std::optional<std::string>& args);

// A folder or file pin: checked to exist, then opened with the shell. Always action "opened".
LaunchOutcome open_pin_target(Starter& starter, FileSystem& files, const std::string& target);

}  // namespace ostavel
