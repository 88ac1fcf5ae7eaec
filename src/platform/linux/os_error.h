#pragma once
// The OS error text of the Linux adapters: strerror's message and the errno.

#include <string>
#include <system_error>

namespace ostavel {

std::string os_error_text(int code);

// The same for a standard-library error, as the file-system functions report them.
std::string os_error_text(const std::error_code& error);

}  // namespace ostavel
