#pragma once
// One running copy per user: a lock file and a Unix socket in the user's runtime folder, both
// named after the application identifier. A later copy hands over through the socket and ends.

#include "shell/instance_role.h"

#include <functional>
#include <string_view>

namespace ostavel {

// Decides this copy's role. For the first copy, `on_second_instance` runs on the UI thread's
// main loop each time a later copy starts.
InstanceRole claim_single_instance(std::string_view identifier, std::function<void()> on_second_instance);

}  // namespace ostavel
