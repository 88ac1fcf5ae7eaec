#pragma once
// The key combination that reveals the dock from anywhere, as the settings spell it:
// modifiers and one key joined by "+", such as "Super+Alt+D" or "Ctrl+Alt+Space".

#include "text/result.h"

#include <string>
#include <string_view>

namespace ostavel {

enum KeyModifier : unsigned {
    kCtrlKey = 1u << 0,
    kAltKey = 1u << 1,
    kShiftKey = 1u << 2,
    kSuperKey = 1u << 3,
};

struct KeyCombination {
    unsigned modifiers = 0;  // KeyModifier bits
    // The key's canonical name: "A"–"Z", "0"–"9", "F1"–"F24", or a named key such as "Space".
    std::string key;

    bool operator==(const KeyCombination&) const = default;
};

// Words are matched without regard to case. A global combination must hold Ctrl, Alt or Super:
// a plain or Shift-only key taken for the whole desktop would stop the user typing it.
Result<KeyCombination> parse_key_combination(std::string_view text);

}  // namespace ostavel
