#pragma once
// A desktop entry's command line (its Exec key) with a pin's argument words put into it.

#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

// The words are what the user typed, not a selection of files: they go to one start of the
// program, in their order, where the line's first file or address field code (%f, %F, %u, %U)
// stands, or after the line when it has none. Each word is quoted so that it stays one argument,
// its '%' doubled so that the expansion of the line's field codes gives it back unchanged; the
// line's other codes are left to that expansion, which drops file codes when given no files.
// Without words the line is returned as it is.
std::string exec_line_with_words(std::string_view exec_line, const std::vector<std::string>& words);

}  // namespace ostavel
