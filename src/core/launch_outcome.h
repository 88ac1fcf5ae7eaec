#pragma once
// The answer to a click on a pin, which the page turns into a toast.

#include <optional>
#include <string>

namespace ostavel {

struct LaunchOutcome {
    std::string action;  // "launched", "focused" or "opened"
    std::optional<std::string> error;

    bool operator==(const LaunchOutcome&) const = default;
};

// Compact JSON, "action" first; "error" only when there is one.
std::string render_launch_outcome(const LaunchOutcome& outcome);

}  // namespace ostavel
