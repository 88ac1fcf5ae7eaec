#pragma once
// The events the backend sends to the page, and their payloads.

#include "bridge_contract.h"

#include <string_view>

namespace ostavel {

// The watcher revealed the dock; payload null.
inline constexpr std::string_view kEdgeEnterEvent = contract::kEdgeEnterEvent;

// The dock was shown or hidden from outside the page (payload true or false, the new state), or
// the tray asked for the settings panel (payload "settings").
inline constexpr std::string_view kTrayToggleEvent = contract::kTrayToggleEvent;

// The reveal shortcut was pressed: the page puts the keyboard focus on the first pill; payload
// null.
inline constexpr std::string_view kFocusRibbonEvent = contract::kFocusRibbonEvent;

inline constexpr std::string_view kNullPayload = "null";
inline constexpr std::string_view kSettingsPayload = "\"settings\"";
inline constexpr std::string_view expanded_payload(bool expanded) { return expanded ? "true" : "false"; }

}  // namespace ostavel
