#pragma once
// Where the running program is.

#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

// The full path of this process's executable; nothing when it cannot be had as text.
std::optional<std::string> this_program_path();

// `name` in the folder of this process's executable.
std::optional<std::string> program_beside_self(std::string_view name);

}  // namespace ostavel
