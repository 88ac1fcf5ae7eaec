#pragma once
// Marks of the start-up's steps, to see where the time to a usable dock goes. With
// OSTAVEL_TRACE_STARTUP=1 in the environment each mark reports "startup <step> <ms>", the
// milliseconds since the program was loaded; otherwise a mark does nothing.

#include <string_view>

namespace ostavel {

void startup_mark(std::string_view step);

}  // namespace ostavel
