#include "core/os_error.h"

namespace ostavel {

std::string format_os_error(std::string_view system_message, int code) {
    auto end = system_message.find_last_not_of(" \t\r\n");
    std::string_view message = end == std::string_view::npos ? std::string_view{} : system_message.substr(0, end + 1);
    return std::string(message) + " (os error " + std::to_string(code) + ")";
}

std::string os_error_text(const std::error_code& error) { return format_os_error(error.message(), error.value()); }

}  // namespace ostavel
