#pragma once
// Reading and replacing the data files. A file that exists but does not read back as valid is
// copied aside before it is replaced, so that a damaged or hand-edited file is never lost.

#include "core/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);

using ValidityCheck = bool (*)(std::string_view contents);

// write_atomic, preceded when needed by a copy of the old file to
// "{name}.corrupt-{UTC timestamp}" in the same folder. If that copy cannot be made, nothing is
// replaced and the copy's error is the result.
Status replace_data_file(const std::filesystem::path& target, std::string_view bytes, ValidityCheck is_valid);

}  // namespace ostavel
