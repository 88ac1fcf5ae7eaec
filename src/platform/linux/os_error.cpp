/*
 * Both overloads pass a message and its number to format_os_error; a plain int is read as an
 * errno.
 */
#include "platform/linux/os_error.h"

#include "core/diagnostics.h"

namespace ostavel {

std::string os_error_text(int code) { return format_os_error(std::generic_category().message(code), code); }

std::string os_error_text(const std::error_code& error) { return format_os_error(error.message(), error.value()); }

}  // namespace ostavel
