#pragma once
// The program has no console and no log file: its diagnostics are single lines on standard
// error, each prefixed "[ostavel] ". Everything the program says goes through here.

#include <string_view>

namespace ostavel {

// Writes "[ostavel] {line}" and a line break as one write, so that lines from two threads never
// interleave.
void report(std::string_view line);

}  // namespace ostavel
