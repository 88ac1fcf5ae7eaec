/*
 * Turns a Win32 error code into the system's message followed by the code, with "Unknown error"
 * standing in when the system has no text for it.
 */
#include "platform/win32/os_error.h"

#include "core/diagnostics.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace ostavel {

std::string os_error_text(unsigned long code) {
    wchar_t* buffer = nullptr;
    // Inserts are ignored because no arguments are passed for placeholders such as %1.
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string message = length > 0 ? narrow({buffer, length}) : "Unknown error";
    LocalFree(buffer);
    return format_os_error(message, static_cast<int>(code));
}

std::string last_error_text() { return os_error_text(GetLastError()); }

}  // namespace ostavel
