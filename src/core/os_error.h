#pragma once
// Operating-system failures reach the page as the system's own message and the code:
// "{message} (os error {code})". Each platform's adapters produce the text with this.

#include <string>
#include <string_view>

namespace ostavel {

// Trailing white space and line breaks of the system's message are dropped.
std::string format_os_error(std::string_view system_message, int code);

}  // namespace ostavel
