#pragma once
// Files compiled into the program: the page's build output and the icon.

#include <cstddef>
#include <string_view>
#include <vector>

namespace ostavel {

struct EmbeddedFile {
    std::string_view path;  // from the root of the build output, with a leading slash
    std::string_view mime_type;
    const unsigned char* data;
    std::size_t size;
};

const std::vector<EmbeddedFile>& embedded_ui_files();
const std::vector<EmbeddedFile>& embedded_icon_files();

// The file of `files` with exactly this path, or null.
const EmbeddedFile* find_embedded_file(const std::vector<EmbeddedFile>& files, std::string_view path);

// The tray's 32 × 32 icon as PNG bytes; empty when the program was built without it. Inline, so
// that only the programs that show it need the embedded icon table.
inline std::string_view tray_icon_png() {
    const EmbeddedFile* file = find_embedded_file(embedded_icon_files(), "/32x32.png");
    if (file == nullptr) return {};
    return {reinterpret_cast<const char*>(file->data), file->size};
}

}  // namespace ostavel
