#pragma once
// Which commands change the data the page shows: the pins or the settings.

#include "app/command_router.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace ostavel {

inline constexpr std::string_view kPinsChanged = "\"pins\"";
inline constexpr std::string_view kSettingsChanged = "\"settings\"";

// What the outside-change event says a successful `command` changed (kPinsChanged or
// kSettingsChanged, as JSON); nothing for a command that changes neither.
inline std::optional<std::string_view> data_changed_by(std::string_view command) {
    for (std::string_view pins_command : {"pins_add", "pins_update", "pins_remove", "pins_reorder"}) {
        if (command == pins_command) return kPinsChanged;
    }
    if (command == "settings_set") return kSettingsChanged;
    return std::nullopt;
}

// `reply` for `command`, which first runs `changed` with what the command changed when it
// succeeded; `reply` itself for a command that changes nothing.
inline ReplySink after_data_change(std::string_view command, ReplySink reply,
                                   std::function<void(std::string_view what)> changed) {
    auto what = data_changed_by(command);
    if (!what) return reply;
    return [what = *what, reply = std::move(reply), changed = std::move(changed)](CommandReply answer) {
        if (answer.ok) changed(what);
        reply(std::move(answer));
    };
}

}  // namespace ostavel
