#pragma once
// Which running processes are a pinned program.

#include "core/os_ports.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ostavel {

// The processes whose executable has the same key as `executable`, taken under the path the
// system lists a running copy of it by. For programs in the system folder or the Store's folder,
// whose copies run from elsewhere, a process with the same file name counts too, but only when
// no process matches exactly. Our own process never counts; a snapshot that fails finds
// nothing, so the program is started.
std::vector<std::uint32_t> find_running_processes(ProcessList& processes, std::string_view executable);

}  // namespace ostavel
