#include "platform/linux/xdg_places.h"

#include "platform/linux/glib_owned.h"
#include "platform/linux/regular_file.h"
#include "platform/linux/xdg_folders.h"

#include <gio/gunixmounts.h>

#include <cstdlib>
#include <sstream>

namespace ostavel {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

struct KnownFolderNames {
    std::string_view variable;  // its key in user-dirs.dirs
    std::string_view usual;     // its folder in the home folder when user-dirs.dirs has none
};

KnownFolderNames names_of(KnownFolder folder) {
    switch (folder) {
        case KnownFolder::desktop:
            return {"XDG_DESKTOP_DIR", "Desktop"};
        case KnownFolder::downloads:
            return {"XDG_DOWNLOAD_DIR", "Downloads"};
        case KnownFolder::documents:
            return {"XDG_DOCUMENTS_DIR", "Documents"};
        case KnownFolder::pictures:
            return {"XDG_PICTURES_DIR", "Pictures"};
        case KnownFolder::music:
            return {"XDG_MUSIC_DIR", "Music"};
        case KnownFolder::videos:
            return {"XDG_VIDEOS_DIR", "Videos"};
    }
    return {};
}

// user-dirs.dirs holds lines XDG_…_DIR="$HOME/Folder" or XDG_…_DIR="/absolute/path", a few
// hundred bytes in all. Any other program may put something else under its name: it is read
// only when it is a regular file of a sane size, as desktop entries are, so that a FIFO there
// does not stall the scan and a link to a device does not fill the memory.
std::optional<std::string> user_dirs_entry(std::string_view variable, const std::string& home) {
    constexpr std::size_t kLimit = 64 * 1024;
    auto contents = read_regular_file(xdg_config_home() + "/user-dirs.dirs", kLimit);
    if (!contents) return std::nullopt;
    std::istringstream in(*contents);
    std::string line;
    std::string prefix = std::string(variable) + "=\"";
    while (std::getline(in, line)) {
        if (!line.starts_with(prefix) || !line.ends_with('"')) continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.starts_with("$HOME")) return home + value.substr(5);
        if (value.starts_with('/')) return value;
        return std::nullopt;
    }
    return std::nullopt;
}

std::string without_trailing_slashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::vector<std::string> XdgPlaces::app_shortcut_roots() {
    std::vector<std::string> roots{xdg_data_home() + "/applications"};
    std::string dirs = environment("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= dirs.size();) {
        auto end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && dir.front() == '/') roots.push_back(without_trailing_slashes(dir) + "/applications");
        start = end + 1;
    }
    return roots;
}

std::vector<ScanEntry> XdgPlaces::volumes() {
    std::vector<ScanEntry> entries{{"/", "/"}};
    GListPtr<GUnixMountEntry, g_unix_mount_free> mounts(g_unix_mounts_get(nullptr));
    for (GList* item = mounts.get(); item != nullptr; item = item->next) {
        auto* mount = static_cast<GUnixMountEntry*>(item->data);
        std::string path = g_unix_mount_get_mount_path(mount);
        if (path == "/" || !g_unix_mount_guess_should_display(mount)) continue;
        GText name(g_unix_mount_guess_name(mount));
        entries.push_back({name.get(), path});
    }
    return entries;
}

std::optional<std::string> XdgPlaces::known_folder(KnownFolder folder) {
    std::string home = without_trailing_slashes(home_folder());
    auto names = names_of(folder);
    std::string path = user_dirs_entry(names.variable, home).value_or(home + "/" + std::string(names.usual));
    path = without_trailing_slashes(path);
    if (path == home) return std::nullopt;
    return path;
}

}  // namespace ostavel
