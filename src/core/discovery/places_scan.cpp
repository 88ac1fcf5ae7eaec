/*
 * Joins the system's volumes with those known folders that pass each check, keeping the order of
 * the array.
 */
#include "core/discovery/places_scan.h"

#include "core/pins/target_path.h"

#include <array>

namespace ostavel {

std::vector<ScanEntry> places_scan(Places& places) {
    constexpr std::array kKnownFolders{KnownFolder::desktop,  KnownFolder::downloads, KnownFolder::documents,
                                       KnownFolder::pictures, KnownFolder::music,     KnownFolder::videos};
    std::vector<ScanEntry> entries = places.volumes();
    for (KnownFolder known : kKnownFolders) {
        auto path = places.known_folder(known);
        if (!path) continue;
        std::error_code error;
        // With an error code passed, is_directory answers false instead of throwing, so a folder
        // that cannot be examined is skipped like a missing one.
        if (!std::filesystem::is_directory(path_from_text(*path), error)) continue;
        auto name = file_name(*path);
        if (!name) continue;
        entries.push_back({std::string(*name), *path});
    }
    return entries;
}

}  // namespace ostavel
