/*
 * Turns UTF-8 text into code points and back, and lower-cases, trims and checks text on top of
 * that. Decoding and trimming both step through decode_one, so they agree on where a character
 * starts and on what counts as malformed. Lower-casing decodes the whole text first, because a
 * capital sigma depends on the characters around it, then maps character by character through the
 * tables and encodes the result. Trimming keeps byte offsets instead and returns a view into the
 * caller's text.
 */
#include "text/unicode.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace ostavel {
namespace {

struct LowerPair {
    char32_t from;
    char32_t to;
};
// The first `length` entries of `to` are appended; the rest are padding.
struct LowerSpecial {
    char32_t from;
    char32_t to[3];
    int length;
};
// Both ends belong to the range.
struct CodeRange {
    char32_t first;
    char32_t last;
};

#include "text/unicode_tables.inc"

constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kSmallSigma = 0x03C3;
constexpr char32_t kFinalSigma = 0x03C2;
constexpr char32_t kReplacement = 0xFFFD;

template <std::size_t N>
bool in_ranges(const CodeRange (&table)[N], char32_t c) {
    // The table must be sorted by `first` without overlaps: the range before the first one that
    // starts after `c` is then the sole candidate. With ranges 10-20 and 30-40, 25 finds the
    // second, steps back to the first and fails on 25 <= 20.
    auto it = std::upper_bound(std::begin(table), std::end(table), c,
                               [](char32_t value, const CodeRange& r) { return value < r.first; });
    return it != std::begin(table) && c <= std::prev(it)->last;
}

bool is_cased(char32_t c) { return in_ranges(kCasedNotIgnorable, c); }
bool is_case_ignorable(char32_t c) { return in_ranges(kCaseIgnorable, c); }

// Final_Sigma: a cased letter comes before (past case-ignorable ones) and none comes after.
bool is_final_sigma(const std::u32string& text, std::size_t at) {
    std::size_t i = at;
    while (i > 0 && is_case_ignorable(text[i - 1])) --i;
    // A sigma with no letter before it, such as one standing alone, takes the ordinary small form.
    if (i == 0 || !is_cased(text[i - 1])) return false;
    std::size_t j = at + 1;
    while (j < text.size() && is_case_ignorable(text[j])) ++j;
    return j == text.size() || !is_cased(text[j]);
}

void append_lower(std::u32string& out, char32_t c) {
    auto single = std::lower_bound(std::begin(kLowerSingle), std::end(kLowerSingle), c,
                                   [](const LowerPair& p, char32_t value) { return p.from < value; });
    // The search stops at the first entry not below `c`, which may be a larger one, so the match
    // has to be checked.
    if (single != std::end(kLowerSingle) && single->from == c) {
        out.push_back(single->to);
        return;
    }
    for (const auto& special : kLowerSpecial) {
        if (special.from == c) {
            out.append(special.to, static_cast<std::size_t>(special.length));
            return;
        }
    }
    out.push_back(c);
}

}  // namespace

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

namespace {

struct Decoded {
    char32_t c;
    std::size_t length;
};

// One character at byte offset `at`; a malformed sequence yields U+FFFD for its first byte.
Decoded decode_one(std::string_view text, std::size_t at) {
    auto b0 = static_cast<std::uint8_t>(text[at]);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text consumes one byte, so the bytes after it are
    // decoded on their own: E2 82 at the end gives two U+FFFD.
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) return {kReplacement, 1};
    // The mask drops the length bits of the lead byte. For E2 82 AC it leaves 2, and the loop
    // makes 0x82 and then 0x20AC.
    char32_t c = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto b = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) return {kReplacement, 1};
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 would give 0, below 0x80), values past the Unicode range and
    // surrogates.
    if (c < kShortest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {kReplacement, 1};
    return {c, static_cast<std::size_t>(extra) + 1};
}

}  // namespace

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        Decoded d = decode_one(text, at);
        out.push_back(d.c);
        at += d.length;
    }
    return out;
}

std::string encode_utf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string_view trim_white_space(std::string_view text) {
    // Byte offsets, so that the middle comes back exactly as it was given.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool seen_content = false;
    for (std::size_t at = 0; at < text.size();) {
        Decoded d = decode_one(text, at);
        if (!is_white_space(d.c)) {
            if (!seen_content) begin = at;
            seen_content = true;
            // Moves on with each non-space character, so inner spaces stay: " a b " gives begin 1,
            // end 4 and "a b".
            end = at + d.length;
        }
        at += d.length;
    }
    return seen_content ? text.substr(begin, end - begin) : text.substr(0, 0);
}

std::string to_lower(std::string_view text) {
    std::u32string chars = decode_utf8(text);
    std::u32string out;
    out.reserve(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == kCapitalSigma) {
            // Looks at `chars`, not `out`, because the test needs the characters after the sigma
            // too.
            out.push_back(is_final_sigma(chars, i) ? kFinalSigma : kSmallSigma);
        } else {
            append_lower(out, chars[i]);
        }
    }
    return encode_utf8(out);
}

Status require_nul_free(std::string_view what, std::string_view text) {
    if (text.find('\0') == std::string_view::npos) return {};
    return Error{std::string(what) + " contains a NUL character"};
}

}  // namespace ostavel
