#pragma once
// Where the two data files live, and the one way either of them is ever written.

#include "core/result.h"

#include <filesystem>
#include <string_view>

namespace ostavel {

struct DataPaths {
    std::filesystem::path pins;
    std::filesystem::path settings;
};

// Only joins names; touches nothing on disk.
DataPaths data_paths(const std::filesystem::path& data_dir);

// The data folder, created (with its parents) when possible; a failure to create it is left
// for the next write to report. The platform supplies it.
std::filesystem::path data_dir();

// Replaces `target` so that a reader finds the old contents or the new ones whole: temporary
// file beside it (extension "tmp"), write, flush, close, rename. The platform supplies it.
Status write_atomic(const std::filesystem::path& target, std::string_view bytes);

}  // namespace ostavel
