/*
 * Asks the system afresh on each call for shell folders and drive letters: a folder lookup that
 * fails becomes no value, and drive letters are decoded from a bit mask.
 */
#include "platform/win32/known_places.h"

#include "platform/win32/co_task_text.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace ostavel {
namespace {

// Nothing when the shell does not know the folder or its path is no valid text.
std::optional<std::string> known_folder_path(REFKNOWNFOLDERID id) {
    CoTaskText path;
    if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, path.out()))) return std::nullopt;
    return narrow_exact(path.get());
}

const KNOWNFOLDERID& folder_id(KnownFolder folder) {
    switch (folder) {
        case KnownFolder::desktop:
            return FOLDERID_Desktop;
        case KnownFolder::downloads:
            return FOLDERID_Downloads;
        case KnownFolder::documents:
            return FOLDERID_Documents;
        case KnownFolder::pictures:
            return FOLDERID_Pictures;
        case KnownFolder::music:
            return FOLDERID_Music;
        case KnownFolder::videos:
            return FOLDERID_Videos;
    }
    return FOLDERID_Desktop;
}

}  // namespace

std::vector<std::string> KnownPlaces::app_shortcut_roots() {
    std::vector<std::string> roots;
    for (const KNOWNFOLDERID* id : {&FOLDERID_Programs, &FOLDERID_CommonPrograms}) {
        // A root the shell cannot give is left out, so the list may hold one path or none.
        if (auto path = known_folder_path(*id)) roots.push_back(std::move(*path));
    }
    return roots;
}

std::vector<ScanEntry> KnownPlaces::volumes() { return drive_entries(GetLogicalDrives()); }

std::optional<std::string> KnownPlaces::known_folder(KnownFolder folder) {
    return known_folder_path(folder_id(folder));
}

// Bit 0 is A, so the mask 0x0C (bits 2 and 3) gives C: and D:. A zero mask, which GetLogicalDrives
// also returns on failure, gives an empty list.
std::vector<ScanEntry> drive_entries(std::uint32_t mask) {
    std::vector<ScanEntry> entries;
    for (int bit = 0; bit < 26; ++bit) {
        if ((mask & (1u << bit)) == 0) continue;
        std::string drive{static_cast<char>('A' + bit), ':'};
        // The backslash makes the target the drive's root; a bare "C:" means the current folder on
        // that drive.
        entries.push_back({drive, drive + "\\"});
    }
    return entries;
}

}  // namespace ostavel
