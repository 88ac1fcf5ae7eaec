#pragma once
// Reaching the dock that runs for this user from another program of ours (ostavel-cmd), over
// the platform's instance channel.

#include "text/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

// Sends `request` to the running dock of the application `identifier` and answers its reply.
// Nothing when no dock runs for this user; an error when one runs but could not be reached or
// did not answer in time.
std::optional<Result<std::string>> ask_running_dock(std::string_view identifier, std::string_view request);

}  // namespace ostavel
