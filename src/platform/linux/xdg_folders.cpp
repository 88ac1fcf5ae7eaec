/*
 * Resolves the user's base folders from the environment, read afresh on every call, with the home
 * folder as the base for the defaults.
 */
#include "platform/linux/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>

namespace ostavel {
namespace {

// Relative values are to be ignored, as the base directory rules ask.
std::string absolute_or(const char* variable, const char* in_home) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') return value;
    return home_folder() + "/" + in_home;
}

}  // namespace

std::string home_folder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return home;
    // The entry lies in storage the C library reuses, so its path is copied into the result at
    // once.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

std::string xdg_config_home() { return absolute_or("XDG_CONFIG_HOME", ".config"); }

std::string xdg_data_home() { return absolute_or("XDG_DATA_HOME", ".local/share"); }

}  // namespace ostavel
