#pragma once
// Opening a web address in the user's default browser, for the page's outward links.

#include "core/os_ports.h"
#include "core/result.h"

#include <string_view>

namespace ostavel {

// Only "https://" and "http://" addresses, exactly so spelled after trimming white space, go to
// the shell; anything else is refused with the address as it was sent.
Status open_external(Starter& starter, std::string_view url);

}  // namespace ostavel
