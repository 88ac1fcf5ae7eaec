#pragma once
// Starting with the user's login: an entry in the autostart folder that the session starts.

#include "core/os_ports.h"

#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

class AutostartEntry final : public AutostartFacility {
public:
    // `program`: the absolute path of the program the session is to start; without it, enabling
    // fails, since the entry would start nothing.
    explicit AutostartEntry(std::optional<std::string> program) : program_(std::move(program)) {}

    // Present and not switched off with Hidden=true or X-GNOME-Autostart-enabled=false, which
    // is how the desktops' start-up settings disable an entry.
    Result<bool> is_enabled() override;
    // Writes the entry afresh, which also enables one the user had disabled.
    Status enable() override;
    // Deletes the entry; a missing one fails.
    Status disable() override;

    // ~/.config/autostart/Ostavel.desktop, or under $XDG_CONFIG_HOME.
    static std::string entry_path();

private:
    std::optional<std::string> program_;
};

// The entry's Exec value that starts `program` with no arguments, quoted so that no character
// of the path is read as an argument break, a field code or an escape.
std::string exec_line_for(std::string_view program);

// `name` beside the running executable: the program ostavel-cmd registers is the dock beside it.
// Nothing when the system does not tell where this program is.
std::optional<std::string> program_beside_self(std::string_view name);

}  // namespace ostavel
