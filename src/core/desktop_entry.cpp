/*
 * Parses desktop entry text line by line into a map of keys and unescaped values. A flag remembers
 * whether the current group is the wanted one, and lines of other groups are skipped. Values are
 * trimmed before they are unescaped, so a space written as \s at either end survives.
 */
#include "core/desktop_entry.h"

#include <fstream>
#include <iterator>

namespace ostavel {
namespace {

std::string unescape(std::string_view value) {
    // The two strings pair up by position: the character found at an index here is replaced by the
    // one at that index in kMeanings.
    constexpr std::string_view kEscapes = "sntr\\";
    constexpr std::string_view kMeanings = " \n\t\r\\";
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing after it and is kept.
        auto escape = i + 1 < value.size() && value[i] == '\\' ? kEscapes.find(value[i + 1]) : std::string_view::npos;
        if (escape == std::string_view::npos) {
            out += value[i];  // an unknown escape keeps its backslash
        } else {
            out += kMeanings[escape];
            // Steps over the escaped character, so \\n gives a backslash and an n, not a line
            // break.
            ++i;
        }
    }
    return out;
}

std::string_view trim_spaces(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // Also drops the carriage return of a CRLF line. If only that is on the line, nothing is found
    // here and npos + 1 wraps to 0, which gives an empty text.
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::map<std::string, std::string, std::less<>> desktop_entry_keys(std::string_view text) {
    std::map<std::string, std::string, std::less<>> keys;
    bool in_entry_group = false;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = trim_spaces(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            in_entry_group = line == "[Desktop Entry]";
            continue;
        }
        // Splits at the first equals sign, so later ones stay in the value.
        auto equals = line.find('=');
        if (!in_entry_group || equals == std::string_view::npos) continue;
        // The first occurrence of a key counts; later ones are ignored as the format asks.
        keys.try_emplace(std::string(trim_spaces(line.substr(0, equals))),
                         unescape(trim_spaces(line.substr(equals + 1))));
    }
    return keys;
}

std::map<std::string, std::string, std::less<>> read_desktop_entry(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return desktop_entry_keys(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

}  // namespace ostavel
