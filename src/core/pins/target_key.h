#pragma once
// The key by which executables are compared: the launcher matches running processes by it and
// the apps scan drops second shortcuts to one program by it.

#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

// White space, then double quotes, trimmed at both ends; '/' made '\'; lower-cased. Nothing
// else is canonicalised: "..", short names and relative paths are compared as written.
std::string normalize_target(std::string_view path);

// The text after the last '\' of a key; nothing when the key ends with '\'.
std::optional<std::string_view> target_file_name(std::string_view key);

}  // namespace ostavel
