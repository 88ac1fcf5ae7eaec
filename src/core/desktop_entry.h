#pragma once
// Reading a freedesktop.org desktop entry file, the Linux form of a Start-menu shortcut.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace ostavel {

// The keys of the "[Desktop Entry]" group with their values unescaped (\s, \n, \t, \r, \\).
// Localised keys keep their full name ("Name[vi]"). Empty when the file cannot be read.
std::map<std::string, std::string, std::less<>> desktop_entry_keys(std::string_view text);
std::map<std::string, std::string, std::less<>> read_desktop_entry(const std::filesystem::path& file);

}  // namespace ostavel
