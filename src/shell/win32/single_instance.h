#pragma once
// One running copy per user session: a named mutex and a hidden message window, both named
// after the application identifier. A later copy finds the window, hands over with
// WM_COPYDATA and ends.

#include "shell/instance_role.h"

#include <functional>
#include <string_view>

namespace ostavel {

// Decides this copy's role. For the first copy, `on_second_instance` runs on the UI thread's
// message loop each time a later copy starts.
InstanceRole claim_single_instance(std::string_view identifier, std::function<void()> on_second_instance);

}  // namespace ostavel
