#pragma once
// One running copy per user session: a named mutex and a hidden message window, both named
// after the application identifier. A later copy, or ostavel-cmd, finds the window and hands
// it one request with WM_COPYDATA (platform/win32/instance_window.h).

#include "app/desktop_host.h"
#include "app/instance_role.h"

#include <string_view>

namespace ostavel {

// Decides this copy's role. For the first copy, `handlers` answer the requests on the UI
// thread's message loop.
InstanceRole claim_single_instance(std::string_view identifier, InstanceRequestHandlers handlers);

}  // namespace ostavel
