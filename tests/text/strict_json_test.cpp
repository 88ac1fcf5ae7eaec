// The JSON reader itself: what it accepts and the values it gives.

#include "text/strict_json.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

TEST(StrictJson, RefusesWhatJsonOrOurRulesRefuse) {
    // Some entries are well-formed JSON and fail on a further rule: 1e400 overflows a double, and
    // the 300 nested arrays all close properly, so only a depth limit refuses them. The explicit
    // length 5 keeps the zero byte inside the string; built from the bare literal, the text would
    // end at that byte and test an unclosed string instead.
    const std::string cases[] = {
        "", " ", "nul", "tru", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "'x'", "01", "1.", ".5", "-",
        "1e", "+1", "0x10", "NaN", "Infinity", "[1e400]", "\"\\x\"", "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"",
        "\"\\ud800\\u0041\"", "\"a\tb\"", std::string("\"a\0b\"", 5), "\"\xC0\x80\"", "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\xEF\xBB\xBF{}", "{} x", "[] []", "{\"k\":1,\"k\":1}",
        std::string(300, '[') + std::string(300, ']'),
    };
    for (const auto& text : cases) EXPECT_FALSE(parse_strict_json(text).has_value()) << text;
}

TEST(StrictJson, ReadsValues) {
    auto value = parse_strict_json(
        " {\"s\":\"q\\\" b\\\\ s\\/ \\b\\f\\n\\r\\t \\u00e9 \\ud83d\\ude00 \xE1\xBB\x93\",\"n\":[0,-0,18446744073709551615,"
        "18446744073709551616,1.5e2,-2,1e-400],\"t\":true,\"f\":false,\"z\":null,\"o\":{}}\r\n");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->find("s")->as_string(), "q\" b\\ s/ \b\f\n\r\t \u00e9 \U0001F600 \u1ED3");
    const auto& n = value->find("n")->as_array();
    // Stops the test here on a wrong count, since the checks below index up to n[6].
    ASSERT_EQ(n.size(), 7u);
    EXPECT_TRUE(n[0].is_number_unsigned());
    EXPECT_FALSE(n[1].is_number_unsigned());  // a sign makes it no plain unsigned integer
    // 2^64 - 1 must stay an integer all the way: a double would round it to 2^64.
    EXPECT_EQ(n[2].as_unsigned(), 18446744073709551615u);
    EXPECT_FALSE(n[3].is_number_unsigned());
    // One more than the largest 64-bit value falls back to double, which holds 2^64 exactly.
    EXPECT_EQ(n[3].as_double(), 18446744073709551616.0);
    EXPECT_FALSE(n[4].is_number_unsigned());
    EXPECT_EQ(n[4].as_double(), 150.0);
    EXPECT_EQ(n[5].as_double(), -2.0);
    EXPECT_EQ(n[6].as_double(), 0.0);  // too small for a double reads as zero
    EXPECT_TRUE(value->find("t")->as_bool());
    EXPECT_FALSE(value->find("f")->as_bool());
    EXPECT_TRUE(value->find("z")->is_null());
    EXPECT_TRUE(value->find("o")->as_object().empty());
    // A missing key gives a null pointer, unlike "z" above, which is found and holds a JSON null.
    EXPECT_EQ(value->find("missing"), nullptr);
}

TEST(StrictJson, KeysRepeatWhenTheirTextsAreTheSameAfterDecoding) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"a":1,"ab":2,"b":3})", true},
        {R"({"":1,"a":2})", true},
        {R"({"a":{"a":1},"b":{"a":1,"b":2}})", true},  // each object has its own keys
        {R"({"a":1,"ab":2,"a":3})", false},
        {R"({"":1,"":2})", false},
        {R"({"a":1,"\u0061":2})", false},
        {R"({"x":[{"k":1},{"k":1,"k":2}]})", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(parse_strict_json(text).has_value(), valid) << text;
}

TEST(StrictJson, RepeatedKeysAreFoundInLargeObjectsToo) {
    std::string text = "{";
    // Leaves a trailing comma after k39, so each check below completes the object with a 41st
    // member; the two differ only in whether that key is new.
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    EXPECT_TRUE(parse_strict_json(text + "\"last\":0}").has_value());
    EXPECT_FALSE(parse_strict_json(text + "\"k3\":0}").has_value());
}

TEST(ArgumentObject, ARepeatedKeySpoilsOnlyTheArgumentHoldingIt) {
    // "pin" is spoiled by a repeat inside its value, "ids" by appearing twice itself. The "id"
    // keys within "pin" don't count against the outer "id".
    auto args = parse_argument_object(R"({"id":"a","pin":{"id":"x","id":"y"},"ids":[],"ids":["b"]})");
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(args->spoiled_keys, (std::set<std::string>{"pin", "ids"}));
    EXPECT_EQ(args->members.find("id")->as_string(), "a");
    // Tolerance ends at repeated keys: a top level that is no object, or broken syntax, still
    // gives no result at all.
    EXPECT_FALSE(parse_argument_object("[]").has_value());
    EXPECT_FALSE(parse_argument_object("{\"a\":}").has_value());
}

}  // namespace
}  // namespace ostavel
