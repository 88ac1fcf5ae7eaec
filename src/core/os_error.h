#pragma once
// Operating-system failures reach the page as the system's own message and the code:
// "{message} (os error {code})".

#include <string>
#include <string_view>
#include <system_error>

namespace ostavel {

// Trailing white space and line breaks of the system's message are dropped.
std::string format_os_error(std::string_view system_message, int code);

// The text for an error code of this platform (errno on Linux); the platform supplies it.
std::string os_error_text(int code);

// The same for a standard-library error, as the file-system functions report them.
std::string os_error_text(const std::error_code& error);

}  // namespace ostavel
