/*
 * Copies a desktop entry's command line character by character, putting the quoted argument words
 * in place of its first file or address code and leaving the other codes alone.
 */
#include "core/launching/exec_line.h"

namespace ostavel {
namespace {

bool is_file_code(char code) { return code == 'f' || code == 'F' || code == 'u' || code == 'U'; }

}  // namespace

std::string exec_word(std::string_view word) {
    std::string quoted = "\"";
    for (char c : word) {
        // The escape goes in front of the character: the word a$b% becomes "a\$b%%", with the
        // quotes included.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + '"';
}

std::string exec_line_with_words(std::string_view exec_line, const std::vector<std::string>& words) {
    if (words.empty()) return std::string(exec_line);
    std::string arguments;
    for (const auto& word : words) {
        if (!arguments.empty()) arguments += ' ';
        arguments += exec_word(word);
    }
    std::string line;
    bool placed = false;
    for (std::size_t i = 0; i < exec_line.size(); ++i) {
        // A '%' at the very end has no code after it and is copied as it is.
        if (exec_line[i] != '%' || i + 1 == exec_line.size()) {
            line += exec_line[i];
            continue;
        }
        // A field code is the '%' and the character after it; "%%" is one, so its second '%'
        // never starts another.
        char code = exec_line[++i];
        // Only the first such code is replaced: app %f %u with the word x gives app "x" %u.
        if (!placed && is_file_code(code)) {
            line += arguments;
            placed = true;
        } else {
            line += '%';
            line += code;
        }
    }
    if (!placed) line += ' ' + arguments;
    return line;
}

}  // namespace ostavel
