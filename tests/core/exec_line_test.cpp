// A pin's words in a desktop entry's Exec line: one start, the words where the first file or
// address code stands, else at the end.

#include "core/launching/exec_line.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

TEST(ExecLine, TheWordsTakeThePlaceOfTheFirstFileOrAddressCodeElseFollowTheLine) {
    const std::vector<std::string> three{"one", "two", "three"};
    const std::tuple<const char*, std::vector<std::string>, const char*> cases[] = {
        {"prog", three, R"(prog "one" "two" "three")"},
        {"prog %f", three, R"(prog "one" "two" "three")"},
        {"prog %F", three, R"(prog "one" "two" "three")"},
        {"prog %u", three, R"(prog "one" "two" "three")"},
        {"prog %U", three, R"(prog "one" "two" "three")"},
        {"prog --first %u --last", three, R"(prog --first "one" "two" "three" --last)"},
        // Later file codes are left for the expansion, which drops them without files.
        {"prog %U %f", three, R"(prog "one" "two" "three" %f)"},
        // "%%" is a percent sign, and the other codes are no place for the words.
        {"prog %%f %i %c", three, R"(prog %%f %i %c "one" "two" "three")"},
        {"prog 100%", three, R"(prog 100% "one" "two" "three")"},
        // Each word stays one argument as typed: '%' doubled, the characters special inside
        // double quotes escaped.
        {"prog %f", {"it's", "100%f", "a b"}, R"(prog "it's" "100%%f" "a b")"},
        {"prog %f", {R"("$HOME")", "`x`", R"(C:\dir\)"}, R"(prog "\"\$HOME\"" "\`x\`" "C:\\dir\\")"},
        {"prog %U", {}, "prog %U"},
    };
    for (const auto& [line, words, expected] : cases) {
        EXPECT_EQ(exec_line_with_words(line, words), expected) << line;
    }
}

}  // namespace
}  // namespace ostavel
