// Reading the reveal shortcut as the settings spell it.

#include "core/dock/key_combination.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

TEST(KeyCombination, ModifiersAndOneKeyInAnyCaseAndOrder) {
    struct Case {
        std::string_view text;
        KeyCombination expected;
    };
    // Several spellings lead to one result: Win, Meta and Super set the same bit, as do Ctrl and
    // Control, and the key comes back in one fixed spelling, so pageup becomes PageUp and x
    // becomes X. Modifiers are bits in a mask, so naming Ctrl twice changes nothing.
    const Case cases[] = {
        {"Super+Alt+D", {kSuperKey | kAltKey, "D"}},
        {"Ctrl+Alt+Space", {kCtrlKey | kAltKey, "Space"}},
        {"alt+ctrl+space", {kCtrlKey | kAltKey, "Space"}},
        {"Control+Shift+pageup", {kCtrlKey | kShiftKey, "PageUp"}},
        {"Win+1", {kSuperKey, "1"}},
        {"Meta+f12", {kSuperKey, "F12"}},
        {"Ctrl+F24", {kCtrlKey, "F24"}},
        {"Ctrl+Ctrl+x", {kCtrlKey, "X"}},
    };
    for (const auto& c : cases) {
        auto parsed = parse_key_combination(c.text);
        ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error();
        EXPECT_EQ(parsed.value(), c.expected) << c.text;
    }
}

TEST(KeyCombination, WhatCannotBeHeldIsRefusedWithItsReason) {
    struct Case {
        std::string_view text;
        std::string_view reason;
    };
    // The last word is read as the key, so Ctrl+Alt fails on Alt. An empty word between or after
    // plus signs is an error, which means the plus key itself cannot be written this way. Shift
    // alone does not count as a modifier, and F24 is the last function key accepted.
    const Case cases[] = {
        {"D", "needs Ctrl, Alt or Super"},
        {"Shift+D", "needs Ctrl, Alt or Super"},
        {"", "a word is missing"},
        {"Ctrl+", "a word is missing"},
        {"Ctrl++D", "a word is missing"},
        {"Ctrl+Alt", "\"Alt\" is no key that can be held"},
        {"Ctrl+F25", "\"F25\" is no key"},
        {"Ctrl+F0", "\"F0\" is no key"},
        {"Hyper+D", "\"Hyper\" is not Ctrl, Alt, Shift or Super"},
        {"Ctrl+Alt+DD", "\"DD\" is no key"},
        {"Ctrl+é", "is no key"},
    };
    for (const auto& c : cases) {
        auto parsed = parse_key_combination(c.text);
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_NE(parsed.error().find(c.reason), std::string::npos) << c.text << ": " << parsed.error();
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the message opens with the text as it was typed.
        EXPECT_EQ(parsed.error().rfind("\"" + std::string(c.text) + "\" is not a key combination", 0), 0u);
    }
}

}  // namespace
}  // namespace ostavel
