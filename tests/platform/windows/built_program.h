#pragma once
// The build gives its programs' paths in the build machine's form ("/work/build/x.exe" when
// cross-built); the system names them by their full Windows path ("Z:\work\build\x.exe").

#include "platform/win32/wide_text.h"

#include <windows.h>

#include <string>

namespace ostavel::testing {

inline std::wstring built_program(const char* path) {
    std::wstring given = widen(path);
    std::wstring full(4096, L'\0');
    DWORD size = GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    full.resize(size);
    return full;
}

}  // namespace ostavel::testing
