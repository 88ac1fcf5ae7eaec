#pragma once
// A desktop entry's command line (its Exec key): a word quoted for it, and a pin's argument
// words put into it.

#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

// The words are what the user typed, not a selection of files: they go to one start of the
// program, in their order, where the line's first file or address field code (%f, %F, %u, %U)
// stands, or after the line when it has none. Each word is an exec_word; the line's other codes
// are left to the expansion of the field codes, which drops file codes when given no files.
// Without words the line is returned as it is.
std::string exec_line_with_words(std::string_view exec_line, const std::vector<std::string>& words);

// `word` as one argument of an Exec line: in double quotes, with '"', '`', '$' and '\' escaped
// by a backslash, and its '%' doubled so that the expansion of the field codes gives it back
// unchanged. The value as the line reads it: a key file escapes its backslashes once more.
std::string exec_word(std::string_view word);

}  // namespace ostavel
