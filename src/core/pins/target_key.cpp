/*
 * Builds comparison keys: `"C:/Apps/Tool.EXE"` becomes `c:\apps\tool.exe`.
 */
#include "core/pins/target_key.h"

#include "core/pins/target_path.h"
#include "text/unicode.h"

#include <algorithm>

namespace ostavel {

std::string normalize_target(std::string_view path) {
    std::string key(trim_target(path));
    std::replace(key.begin(), key.end(), '/', '\\');
    return to_lower(key);
}

std::optional<std::string_view> target_file_name(std::string_view key) {
    auto last = key.rfind('\\');
    // Only '\' is searched, so `key` must come from normalize_target; the result is a view into
    // it.
    std::string_view name = last == std::string_view::npos ? key : key.substr(last + 1);
    if (name.empty()) return std::nullopt;
    return name;
}

}  // namespace ostavel
