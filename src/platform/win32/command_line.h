#pragma once
// A command line that the started program's parser (CommandLineToArgvW, the C runtime) splits
// back into exactly the words it was made of.

#include <string>
#include <vector>

namespace ostavel {

// The program in double quotes (a file name holds none), then each word, quoted when it is
// empty or holds white space or a double quote, with backslashes doubled only before a quote.
std::wstring command_line(const std::wstring& program, const std::vector<std::wstring>& words);

// The words alone, quoted the same way: the parameters the shell appends to the program.
std::wstring argument_line(const std::vector<std::wstring>& words);

}  // namespace ostavel
