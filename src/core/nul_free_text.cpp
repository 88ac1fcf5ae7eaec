/*
 * Searches the full length of the view, so a NUL in the middle is found too.
 */
#include "core/nul_free_text.h"

namespace ostavel {

Status require_nul_free(std::string_view what, std::string_view text) {
    if (text.find('\0') == std::string_view::npos) return {};
    return Error{std::string(what) + " contains a NUL character"};
}

}  // namespace ostavel
