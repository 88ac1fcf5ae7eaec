#pragma once
// Desktop entries (".desktop" files) as the shortcuts of the Linux desktop: the program an
// entry starts, read with GLib's key-file parser.

#include "core/ports.h"

#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

// The program an entry of type Application starts: TryExec, else the first word of Exec with
// its field codes removed; a bare name is looked up in PATH, and links are resolved, so that it
// compares with what /proc reports for the running program. Nothing for another type, for an
// entry that cannot be read, or when the program is not there as an executable file.
std::optional<std::string> desktop_entry_program(const std::string& entry_file);

// The program of an Exec value: its first word, field codes removed, looked up and resolved as
// above.
std::optional<std::string> exec_program(std::string_view exec);

class DesktopEntryReader final : public ShortcutReader {
public:
    std::optional<std::string> resolve_shortcut(const std::string& shortcut) override {
        return desktop_entry_program(shortcut);
    }
};

}  // namespace ostavel
