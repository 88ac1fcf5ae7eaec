/*
 * Scans in order for an exact path; the result points into the caller's vector.
 */
#include "shell/embedded_files.h"

namespace ostavel {

const EmbeddedFile* find_embedded_file(const std::vector<EmbeddedFile>& files, std::string_view path) {
    for (const auto& file : files) {
        if (file.path == path) return &file;
    }
    return nullptr;
}

}  // namespace ostavel
