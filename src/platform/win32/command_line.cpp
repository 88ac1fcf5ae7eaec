#include "platform/win32/command_line.h"

namespace ostavel {
namespace {

void append_quoted(std::wstring& line, const std::wstring& word) {
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += word;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows them: then each is doubled, and the
        // quote itself escaped.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    // The closing quote follows: the backslashes before it are doubled.
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

}  // namespace

std::wstring argument_line(const std::vector<std::wstring>& words) {
    std::wstring line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) line += L' ';
        append_quoted(line, words[i]);
    }
    return line;
}

std::wstring command_line(const std::wstring& program, const std::vector<std::wstring>& words) {
    std::wstring line = L"\"" + program + L"\"";
    if (!words.empty()) line += L' ' + argument_line(words);
    return line;
}

}  // namespace ostavel
