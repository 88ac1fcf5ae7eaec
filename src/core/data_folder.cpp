/*
 * Fixes the names of the two data files inside the given folder.
 */
#include "core/data_folder.h"

namespace ostavel {

DataPaths data_paths(const std::filesystem::path& data_dir) {
    return {data_dir / "pins.json", data_dir / "settings.json"};
}

}  // namespace ostavel
