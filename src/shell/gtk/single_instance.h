#pragma once
// One running copy per user, and its instance channel: a lock file and a Unix socket in the
// user's private runtime folder, both named after the application identifier. A later copy of
// the dock hands over through the socket and ends; ostavel-cmd sends its commands there.

#include "app/desktop_host.h"
#include "app/instance_role.h"

#include <string_view>

namespace ostavel {

// Decides this copy's role. For the first copy, requests on the channel are read on the main
// loop without ever blocking it, each connection within a short deadline, and go to `handlers`.
InstanceRole claim_single_instance(std::string_view identifier, InstanceRequestHandlers handlers);

}  // namespace ostavel
