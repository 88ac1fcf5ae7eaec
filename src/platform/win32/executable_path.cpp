/*
 * Finds the running executable's full path and builds the path of a neighbouring file from it.
 */
#include "platform/win32/executable_path.h"

#include "platform/win32/wide_text.h"

#include <windows.h>

namespace ostavel {

std::optional<std::string> this_program_path() {
    // Long paths do not fit MAX_PATH: grow until the name is not cut short.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::wstring path(size, L'\0');
        DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0) return std::nullopt;
        // A name cut short fills the buffer and returns length equal to size, so only a smaller
        // length is complete; otherwise 260 grows to 520 and so on.
        if (length < size) {
            path.resize(length);
            return narrow_exact(path);
        }
    }
    return std::nullopt;
}

std::optional<std::string> program_beside_self(std::string_view name) {
    auto self = this_program_path();
    if (!self) return std::nullopt;
    auto separator = self->find_last_of("\\/");
    if (separator == std::string::npos) return std::nullopt;
    return self->substr(0, separator + 1) + std::string(name);
}

}  // namespace ostavel
