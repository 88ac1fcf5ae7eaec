#pragma once
// The installed applications, found by walking the folders of app shortcuts, for the add panel.

#include "core/discovery/scan_entry.h"
#include "core/os_ports.h"
#include "core/pins/shortcut_traits.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

struct AppScanPorts {
    Places& places;
    ShortcutReader& shortcuts;
    const ShortcutTraits& traits;
};

// One entry per command that a shortcut starts (on Windows: per program), named and targeted
// after the shortcut, sorted by lower-cased name. Uninstallers, shortcuts to anything but a
// program, shortcuts not to be shown and second shortcuts to one command are left out; between
// two shortcuts to one command, the one in the user's own folder wins over one in the all-users
// folder. Never fails: whatever cannot be read only shortens the list.
std::vector<ScanEntry> apps_scan(const AppScanPorts& ports);

// Appends the shortcut files of `folder` and of its subfolders down to depth 8 (the folder
// itself is depth 0). Linked folders are not followed; unreadable folders are passed over.
void collect_shortcuts(const std::filesystem::path& folder, int depth, const ShortcutTraits& traits,
                       std::vector<std::string>& files);

// Whether a name says "uninstall", in English or Vietnamese, in any letter case.
bool is_uninstaller_name(std::string_view text);

// Paths in order component by component, each component by its characters, so that a folder's
// contents come before a sibling whose name extends the folder's name.
bool path_less(std::string_view a, std::string_view b);

}  // namespace ostavel
