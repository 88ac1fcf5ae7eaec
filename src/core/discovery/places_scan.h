#pragma once
// The places the user may pin as folders: the drives or volumes, then six well-known folders.

#include "core/discovery/scan_entry.h"
#include "core/os_ports.h"

#include <vector>

namespace ostavel {

// Volumes first, in the system's order; then Desktop, Downloads, Documents, Pictures, Music
// and Videos, each only when it is an existing folder with a name of its own (a folder
// redirected to a drive's root is left out). Never fails.
std::vector<ScanEntry> places_scan(Places& places);

}  // namespace ostavel
