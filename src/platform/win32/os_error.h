#pragma once
// The OS error text of the Windows adapters: the system's message for a Win32 error code.

#include <string>

namespace ostavel {

// "{system message} (os error {code})".
std::string os_error_text(unsigned long code);

// The same for the calling thread's last error (GetLastError).
std::string last_error_text();

}  // namespace ostavel
