#include "text/unicode.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

struct LowerCase {
    const char* given;
    const char* expected;
};

TEST(ToLower, FullMappingWithFinalSigma) {
    const LowerCase cases[] = {
        {"Google CHROME", "google chrome"},
        {"\u0130stanbul", "i\u0307stanbul"},           // dotted capital I becomes two characters
        {"\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"},  // final sigma at the end of a word
        {"\u03A3\u0391", "\u03C3\u03B1"},              // not final at the start of a word
        {"\u03A3", "\u03C3"},                          // alone it is no word end
        {"\u0391\u03A3 \u0392", "\u03B1\u03C2 \u03B2"},  // final before a space
        {"\u0391\u03A3'\u0392", "\u03B1\u03C3'\u03B2"},  // an apostrophe is skipped: a letter follows
        {"\u00C0\u00C9\u1E9E", "\u00E0\u00E9\u00DF"},  // Latin-1 and capital sharp s
        {"\xFF" "A", "\uFFFD" "a"},                    // broken UTF-8 does not stop the rest
    };
    for (const auto& c : cases) EXPECT_EQ(to_lower(c.given), c.expected) << c.given;
}

TEST(TrimWhiteSpace, RemovesUnicodeWhiteSpaceOnlyAtTheEnds) {
    const LowerCase cases[] = {
        {"  a b  ", "a b"},
        {"\t\n\u00A0\u3000x\u2028\u0085", "x"},
        {"\u200Bx", "\u200Bx"},  // zero-width space is not White_Space
        {" \u00A0 ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(trim_white_space(c.given), c.expected) << c.given;
}

}  // namespace
}  // namespace ostavel
