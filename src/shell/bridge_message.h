#pragma once
// The JSON messages between the page's bridge script and a desktop host (docs/bridge.md): one
// call per message from the page, one script per reply or event back to it.

#include "bridge_contract.h"
#include "text/json_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

inline constexpr std::string_view kPickerCommand = contract::kPicker;
inline constexpr std::string_view kDropPathsCommand = contract::kDropPaths;

struct BridgeCall {
    std::uint64_t id = 0;
    std::string cmd;
    JsonValue args;  // an object
};

// A call as the bridge script posts it; nothing for anything else, which is dropped unanswered
// because it has no id to answer.
std::optional<BridgeCall> read_bridge_call(std::string_view text);

// The script that settles call `id`: with the JSON value `payload` when `ok`, else rejected
// with the text `payload`.
std::string reply_script(std::uint64_t id, bool ok, std::string_view payload);

// The script that hands an event with its JSON payload to the page's listeners.
std::string event_script(std::string_view event, std::string_view json_payload);

// JSON text with every non-ASCII character written as \u escapes, so that it stands in a
// script whatever the paths in it hold.
std::string ascii_json(std::string_view json);

}  // namespace ostavel
