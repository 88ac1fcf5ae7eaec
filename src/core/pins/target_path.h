#pragma once
// How a pin's target text is read as a path. Both '/' and '\' separate components, on every
// platform, so that a pin means the same wherever its file was written.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

bool is_path_separator(char c);

// `path` without its trailing separators.
std::string_view strip_trailing_separators(std::string_view path);

// The last component, trailing separators ignored; nothing for a path that is only a drive
// ("C:"), a root or a share ("\\server\share").
std::optional<std::string_view> file_name(std::string_view path);

// The text after the last dot of a file name; nothing when it has no dot, when its only dot is
// its first character (".profile") and for "..". A name ending in a dot has an empty extension.
std::optional<std::string_view> extension(std::string_view name);

// The file name without its extension and the dot before it.
std::string_view stem(std::string_view name);

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

// A target as the user gave it, made ready to store: white space at both ends removed, then
// every double quote at both ends.
std::string_view trim_target(std::string_view given);

// Paths travel as UTF-8 text; these convert without the system's narrow code page.
std::filesystem::path path_from_text(std::string_view text);
std::string path_text(const std::filesystem::path& path);

}  // namespace ostavel
