/*
 * Supplies the two sets of shortcut rules as constant tables of function pointers, so that callers
 * ask the table they were given and need not know the desktop. The two extension checks below work
 * with either table.
 */
#include "core/pins/shortcut_traits.h"

#include "core/pins/target_key.h"
#include "core/pins/target_path.h"

namespace ostavel {
namespace {

bool is_exe(const std::string& resolved_target) { return normalize_target(resolved_target).ends_with(".exe"); }

std::optional<std::string> file_stem(const std::filesystem::path& shortcut, const AppShortcut& /*read*/) {
    // stem returns a view into the temporary text, so it is copied within the same statement.
    std::string name(stem(path_text(shortcut.filename())));
    if (name.empty()) return std::nullopt;
    return name;
}

bool is_executable_file(const std::string& resolved_target) {
    using std::filesystem::perms;
    std::error_code error;
    auto status = std::filesystem::status(path_from_text(resolved_target), error);
    // Folders usually carry execute bits too, hence the regular-file test. One bit of the three is
    // enough, whoever the current user is.
    return !error && std::filesystem::is_regular_file(status) &&
           (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

std::optional<std::string> entry_name(const std::filesystem::path& /*shortcut*/, const AppShortcut& read) {
    return read.name;
}

}  // namespace

const ShortcutTraits& windows_shortcuts() {
    static constexpr ShortcutTraits kTraits{"lnk", is_exe, file_stem, false};
    return kTraits;
}

const ShortcutTraits& freedesktop_shortcuts() {
    static constexpr ShortcutTraits kTraits{"desktop", is_executable_file, entry_name, true};
    return kTraits;
}

bool is_shortcut_target(const ShortcutTraits& traits, std::string_view target) {
    // Takes a whole target, quotes included. The key is lower-cased, so the table's extension must
    // be lower case to match.
    return normalize_target(target).ends_with("." + std::string(traits.extension));
}

bool has_shortcut_extension(const ShortcutTraits& traits, std::string_view file_name) {
    auto ext = extension(file_name);
    return ext && equals_ignoring_ascii_case(*ext, traits.extension);
}

}  // namespace ostavel
