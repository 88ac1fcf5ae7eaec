#pragma once
// Where things are on a freedesktop.org desktop: the folders of desktop entries, the mounted
// volumes, and the user's own folders (Desktop, Downloads…) as xdg-user-dirs names them.

#include "core/os_ports.h"

namespace ostavel {

class XdgPlaces final : public Places {
public:
    // $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS in its order, read afresh on
    // every call.
    std::vector<std::string> app_shortcut_roots() override;
    // "/" first, then each mount a file manager would show, in the mount table's order.
    std::vector<ScanEntry> volumes() override;
    // The folder from user-dirs.dirs, or its usual name in the home folder; nothing for a
    // folder set to the home folder itself, which is how a user turns one off.
    std::optional<std::string> known_folder(KnownFolder folder) override;
};

}  // namespace ostavel
