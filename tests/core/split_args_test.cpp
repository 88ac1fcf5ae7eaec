// How a pin's argument text becomes the words of a new process.

#include "core/launching/split_args.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

TEST(SplitArgs, QuotesGroupAndVanishWhiteSpaceSeparates) {
    using Words = std::vector<std::string>;
    const std::pair<const char*, Words> cases[] = {
        {R"(--profile "Work Space" -v)", {"--profile", "Work Space", "-v"}},
        {" \t\n ", {}},
        {R"("")", {}},
        {R"(a "" b)", {"a", "b"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"(--name "open  ended)", {"--name", "open  ended"}},
        {R"(C:\path\ "x\"y)", {"C:\\path\\", "x\\y"}},  // a backslash escapes nothing
        {"a\u00A0b\u3000c", {"a", "b", "c"}},
        {"\"a\u2003b\"", {"a\u2003b"}},
        {"", {}},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(split_args(text), words) << text;
}

}  // namespace
}  // namespace ostavel
