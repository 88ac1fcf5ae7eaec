#pragma once
// Desktop entries (".desktop" files) as the shortcuts of the Linux desktop, read with GLib's
// key-file parser. Only regular files are read.

#include "core/os_ports.h"

#include <optional>
#include <string>
#include <vector>

namespace ostavel {

// Everything the apps scan needs, from one reading: Hidden or NoDisplay; for an entry of type
// Application also the Name in the user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as
// GLib reads them), Exec's words without field codes with the first one found and resolved as
// below, and the program.
AppShortcut desktop_entry_shortcut(const std::string& entry_file);

// The program an entry of type Application starts: TryExec, else the first word of Exec with
// its field codes removed; a bare name is looked up in PATH, and links are resolved, so that it
// compares with what /proc reports for the running program. Nothing for another type, for an
// entry that cannot be read, or when the program is not there as an executable file.
std::optional<std::string> desktop_entry_program(const std::string& entry_file);

// The window classes of the entry's program: StartupWMClass, else the entry's file name without
// its extension, which is what toolkits name their windows after (org.gnome.Calculator). Nothing
// for an entry that is not of type Application or cannot be read.
std::vector<std::string> desktop_entry_window_classes(const std::string& entry_file);

class DesktopEntryReader final : public ShortcutReader {
public:
    std::optional<std::string> resolve_shortcut(const std::string& shortcut) override {
        return desktop_entry_program(shortcut);
    }
    std::vector<std::string> window_classes(const std::string& shortcut) override {
        return desktop_entry_window_classes(shortcut);
    }
    AppShortcut read_app_shortcut(const std::string& shortcut) override { return desktop_entry_shortcut(shortcut); }
};

}  // namespace ostavel
