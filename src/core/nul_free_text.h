#pragma once
// The operating system reads paths, arguments and addresses up to their first NUL: a text with
// one inside would be cut short there and name something else than what the user gave.

#include "core/result.h"

#include <string_view>

namespace ostavel {

// Fails with "{what} contains a NUL character" when `text` has one.
Status require_nul_free(std::string_view what, std::string_view text);

}  // namespace ostavel
