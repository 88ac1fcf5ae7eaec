#pragma once
// The one way a file of ours is replaced on Linux.

#include "text/result.h"

#include <filesystem>
#include <string_view>

namespace ostavel {

// A reader finds the old contents or the new ones whole: a temporary file of its own beside the
// target (so that writers never share one), written, fsynced and renamed over the target, then
// the folder fsynced. The folder is created first when missing. A target that is a link is
// written through: the file the links end at is replaced and the links stay.
Status write_atomic(const std::filesystem::path& target, std::string_view bytes);

// Removes from `folder` the temporary files of writes whose writer was killed part-way: those
// named as write_atomic names them and older than any write takes. Nothing else is touched.
void remove_abandoned_temporaries(const std::filesystem::path& folder);

}  // namespace ostavel
