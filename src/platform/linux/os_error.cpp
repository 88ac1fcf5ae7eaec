#include "core/os_error.h"

namespace ostavel {

std::string os_error_text(int code) { return format_os_error(std::generic_category().message(code), code); }

}  // namespace ostavel
