#pragma once
// Starting a program as a process of its own, which outlives the dock.

#include "text/result.h"

#include <optional>
#include <string>
#include <vector>

namespace ostavel {

// Starts `program` (a path, not looked up in PATH) with `words` as its arguments, in
// `working_folder` (ours when absent), with the environment the dock was started with (see
// own_environment.h) and the standard streams of ChildStreams, and no other descriptor of ours.
// Not waited for: it is reaped when it ends, so it never lingers as a zombie. The failure is the
// OS error text.
Status spawn_detached(const std::string& program, const std::vector<std::string>& words,
                      const std::optional<std::string>& working_folder);

}  // namespace ostavel
