#pragma once
// Where the shell keeps things: the Start menu's program folders, the drive letters and the
// user's known folders.

#include "core/os_ports.h"

#include <cstdint>

namespace ostavel {

class KnownPlaces final : public Places {
public:
    // FOLDERID_Programs, then FOLDERID_CommonPrograms.
    std::vector<std::string> app_shortcut_roots() override;
    // The drive letters in use (GetLogicalDrives); drives are not probed.
    std::vector<ScanEntry> volumes() override;
    std::optional<std::string> known_folder(KnownFolder folder) override;
};

// The drives of a logical-drive bit mask, A to Z: name "C:", target "C:\".
std::vector<ScanEntry> drive_entries(std::uint32_t mask);

}  // namespace ostavel
