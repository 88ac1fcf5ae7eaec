#pragma once
// The program has no console and no log file: its diagnostics are single lines on standard
// error, each prefixed "[ostavel] ". Everything the program says goes through here.

#include <string_view>
#include <string>

namespace ostavel {

// Writes "[ostavel] {line}" and a line break as one write, so that lines from two threads never
// interleave.
void report(std::string_view line);

// Operating-system failures reach the page as the system's own message and the code:
// "{message} (os error {code})". Each platform's adapters produce the text with this.
// Trailing white space and line breaks of the system's message are dropped.
std::string format_os_error(std::string_view system_message, int code);

// Marks of the start-up's steps, to see where the time to a usable dock goes. With
// OSTAVEL_TRACE_STARTUP=1 in the environment each mark reports "startup <step> <ms>", the
// milliseconds since the program was loaded; otherwise a mark does nothing.
void startup_mark(std::string_view step);

}  // namespace ostavel
