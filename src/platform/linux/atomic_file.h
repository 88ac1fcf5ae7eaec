#pragma once
// The one way a file of ours is replaced on Linux.

#include "text/result.h"

#include <filesystem>
#include <string_view>

namespace ostavel {

// A reader finds the old contents or the new ones whole: a temporary file of its own beside the
// target (so that writers never share one), written, fsynced and renamed over the target, then
// the folder fsynced. The folder is created first when missing.
Status write_atomic(const std::filesystem::path& target, std::string_view bytes);

}  // namespace ostavel
