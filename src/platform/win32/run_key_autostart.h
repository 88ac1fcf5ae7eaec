#pragma once
// Starting with the user's login: a value in the user's Run key, and the value Windows' start-up
// manager keeps beside it to record whether the user disabled the entry.

#include "core/os_ports.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

class RunKeyAutostart final : public AutostartFacility {
public:
    // `program`: the executable to start; without it, enabling fails, since the entry would
    // start nothing. `name`: the values' name ("Ostavel").
    RunKeyAutostart(std::optional<std::string> program, std::string name)
        : program_(std::move(program)), name_(std::move(name)) {}

    // A text value in the Run key, not marked disabled in the start-up manager's value.
    Result<bool> is_enabled() override;
    // Writes the Run value afresh and marks it enabled, also when the user had disabled it.
    Status enable() override;
    // Deletes the Run value (a missing one fails); the start-up manager's value stays.
    Status disable() override;

private:
    std::optional<std::string> program_;
    std::string name_;
};

inline constexpr wchar_t kRunKey[] = LR"(Software\Microsoft\Windows\CurrentVersion\Run)";
inline constexpr wchar_t kStartupApprovedKey[] =
    LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run)";

// The command the system runs at login: the program's path in double quotes, so that a path
// with spaces cannot start another program placed earlier along it, then the arguments.
std::string autostart_command(std::string_view executable, const std::vector<std::string>& launch_args);

}  // namespace ostavel
