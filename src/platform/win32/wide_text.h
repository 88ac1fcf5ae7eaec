#pragma once
// Text crosses the Win32 boundary as UTF-16; inside the program it is UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

std::wstring widen(std::string_view text);

// Unpaired surrogates become U+FFFD.
std::string narrow(std::wstring_view text);

// Nothing when the text holds an unpaired surrogate, for names that must stay exact.
std::optional<std::string> narrow_exact(std::wstring_view text);

}  // namespace ostavel
