#pragma once
// Which commands change the data the page shows: the pins or the settings.

#include <optional>
#include <string_view>

namespace ostavel {

// What the outside-change event says a successful `command` changed ("pins" or "settings", as
// JSON); nothing for a command that changes neither.
inline std::optional<std::string_view> data_changed_by(std::string_view command) {
    for (std::string_view pins_command : {"pins_add", "pins_update", "pins_remove", "pins_reorder"}) {
        if (command == pins_command) return "\"pins\"";
    }
    if (command == "settings_set") return "\"settings\"";
    return std::nullopt;
}

}  // namespace ostavel
