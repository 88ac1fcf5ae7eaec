/*
 * Turns text such as "ctrl+alt+d" into modifier bits and a canonical key name. The parser cuts the
 * text at each "+": a word followed by "+" must be in the modifier table, and the last word must
 * be a key. Both lookups ignore case and the key takes its canonical spelling, so combinations
 * compare equal however they were typed. The first word that does not fit ends the parse with an
 * error quoting the whole text.
 */
#include "core/dock/key_combination.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace ostavel {
namespace {

struct ModifierWord {
    std::string_view word;
    unsigned bit;
};

// "Control" and "Win"/"Meta" are what other programs write for the same keys.
constexpr std::array<ModifierWord, 7> kModifierWords{{
    {"Ctrl", kCtrlKey},
    {"Control", kCtrlKey},
    {"Alt", kAltKey},
    {"Shift", kShiftKey},
    {"Super", kSuperKey},
    {"Win", kSuperKey},
    {"Meta", kSuperKey},
}};

constexpr std::array<std::string_view, 17> kNamedKeys{
    "Space", "Enter",    "Tab",    "Escape", "Backspace", "Insert", "Delete", "Home",  "End",
    "PageUp", "PageDown", "Up",    "Down",   "Left",      "Right",  "Pause",  "Print",
};

bool same_word(std::string_view a, std::string_view b) {
    // Words of different lengths are unequal. The casts are needed because tolower is undefined
    // for a negative char.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The key's canonical name, or nothing when it is no key we can grab.
std::optional<std::string> canonical_key(std::string_view word) {
    if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0]))) {
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(word[0]))));
    }
    // The length limit leaves stoi one or two digits, so it cannot overflow. "F05" is turned away
    // by the zero test, "F25" by the range test below.
    if (word.size() >= 2 && word.size() <= 3 && (word[0] == 'F' || word[0] == 'f') &&
        std::all_of(word.begin() + 1, word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
        word[1] != '0') {
        int number = std::stoi(std::string(word.substr(1)));
        if (number <= 24) return "F" + std::to_string(number);
        return std::nullopt;
    }
    for (std::string_view named : kNamedKeys) {
        if (same_word(word, named)) return std::string(named);
    }
    return std::nullopt;
}

std::optional<unsigned> modifier_bit(std::string_view word) {
    for (const auto& m : kModifierWords) {
        if (same_word(word, m.word)) return m.bit;
    }
    return std::nullopt;
}

}  // namespace

Result<KeyCombination> parse_key_combination(std::string_view text) {
    auto invalid = [text](std::string_view why) {
        return Error{"\"" + std::string(text) + "\" is not a key combination: " + std::string(why)};
    };
    KeyCombination combination;
    std::string_view rest = text;
    for (;;) {
        std::size_t plus = rest.find('+');
        std::string_view word = rest.substr(0, plus);
        // Catches empty text, "Ctrl++D" and also "Ctrl+", whose remainder after the cut is empty.
        if (word.empty()) return invalid("a word is missing around \"+\"");
        if (plus == std::string_view::npos) {
            auto key = canonical_key(word);
            if (!key) return invalid("\"" + std::string(word) + "\" is no key that can be held");
            combination.key = *key;
            break;
        }
        auto bit = modifier_bit(word);
        if (!bit) return invalid("\"" + std::string(word) + "\" is not Ctrl, Alt, Shift or Super");
        // Setting bits makes a repeated modifier harmless: "Ctrl+Control+A" equals "Ctrl+A".
        combination.modifiers |= *bit;
        rest.remove_prefix(plus + 1);
    }
    // Shift is absent from this mask, so "Shift+A" fails here while "Ctrl+Shift+A" passes.
    if ((combination.modifiers & (kCtrlKey | kAltKey | kSuperKey)) == 0) {
        return invalid("it needs Ctrl, Alt or Super");
    }
    return combination;
}

}  // namespace ostavel
