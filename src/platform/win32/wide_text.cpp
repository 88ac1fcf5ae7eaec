/*
 * Converts between UTF-8 and UTF-16 with two converter calls, one to measure and one to fill; both
 * narrowing functions share a helper and differ only in its flags.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace ostavel {
namespace {

std::optional<std::string> to_utf8(std::wstring_view text, DWORD flags) {
    // The converter rejects a zero length, which would make empty text look unconvertible.
    if (text.empty()) return std::string{};
    int length = static_cast<int>(text.size());
    // With an explicit length no terminator is needed or counted: L"é" gives 2.
    int size = WideCharToMultiByte(CP_UTF8, flags, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::nullopt;
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, flags, text.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

std::wstring widen(std::string_view text) {
    if (text.empty()) return {};
    int length = static_cast<int>(text.size());
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), size);
    return out;
}

// A failed conversion also comes back as an empty string.
std::string narrow(std::wstring_view text) { return to_utf8(text, 0).value_or(std::string{}); }

std::optional<std::string> narrow_exact(std::wstring_view text) { return to_utf8(text, WC_ERR_INVALID_CHARS); }

}  // namespace ostavel
