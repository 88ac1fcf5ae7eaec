/*
 * Builds the error text from a view of the system's message, cut after its last character that is
 * not white space.
 */
#include "core/os_error.h"

namespace ostavel {

std::string format_os_error(std::string_view system_message, int code) {
    auto end = system_message.find_last_not_of(" \t\r\n");
    // A message that is empty or all white space leaves only the code part, as in " (os error 5)"
    // with its leading space.
    std::string_view message = end == std::string_view::npos ? std::string_view{} : system_message.substr(0, end + 1);
    return std::string(message) + " (os error " + std::to_string(code) + ")";
}

}  // namespace ostavel
