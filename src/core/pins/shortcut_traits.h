#pragma once
// What an installed-app shortcut is on each desktop: the rules around it are the same, only
// these answers differ.

#include "core/pins/app_shortcut.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

struct ShortcutTraits {
    std::string_view extension;  // lower case, without the dot
    // Whether a shortcut's resolved target is a program worth listing.
    bool (*is_program)(const std::string& resolved_target);
    // The name the user knows the app by; nothing for a shortcut that is not to be listed.
    std::optional<std::string> (*display_name)(const std::filesystem::path& shortcut, const AppShortcut& read);
    // Shortcuts are known by their path below their root folder with '/' read as '-' (desktop-
    // file IDs): the first one found for an ID hides every later one, even when it is itself not
    // shown, which is how a user's own entry hides or replaces the system's.
    bool first_id_hides_later;
};

// ".lnk" files; programs are ".exe" files; the name is the shortcut's file name.
const ShortcutTraits& windows_shortcuts();

// ".desktop" entries; programs are regular files with an execute bit; the name is the entry's
// Name (nameless entries are not listed); known by their desktop-file IDs.
const ShortcutTraits& freedesktop_shortcuts();

// Whether a pin's target names a shortcut, in any letter case.
bool is_shortcut_target(const ShortcutTraits& traits, std::string_view target);

// Whether a file name has the shortcut extension, in any letter case.
bool has_shortcut_extension(const ShortcutTraits& traits, std::string_view file_name);

}  // namespace ostavel
