#pragma once
// How a pin's argument text becomes the words of a new process.

#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

// Words end at unquoted white space; a double quote only switches quoting and is never part of
// a word; there is no escape character. Empty words never arise, and an unclosed quote quotes
// the rest of the text.
std::vector<std::string> split_args(std::string_view text);

}  // namespace ostavel
