/*
 * Reads the setting as a key combination and passes it to the grab; a text that does not parse
 * returns before the grab is touched.
 */
#include "app/reveal_shortcut.h"

namespace ostavel {

Status hold_reveal_shortcut(ShortcutGrab& grab, std::string_view setting) {
    if (setting.empty()) return grab.hold(std::nullopt);
    auto combination = parse_key_combination(setting);
    if (!combination.ok()) return Error{combination.error()};
    Status held = grab.hold(combination.value());
    if (!held.ok()) return Error{std::string(setting) + ": " + held.error()};
    return {};
}

}  // namespace ostavel
