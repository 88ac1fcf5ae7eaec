#pragma once
// The thirteen commands the page may call: their names, argument conversion and bodies.

#include "core/app_state.h"

#include <functional>
#include <string>
#include <string_view>

namespace ostavel {

struct CommandReply {
    bool ok = false;
    std::string payload;  // the compact JSON value, or the failure text

    bool operator==(const CommandReply&) const = default;
};

using ReplySink = std::function<void(CommandReply)>;

// What a command body may use besides its arguments.
struct CommandContext {
    AppState& state;
};

bool is_command_name(std::string_view name);

// Runs one call. Every command replies exactly once through `reply`: synchronous ones before
// this returns; the asynchronous ones may reply later from another thread.
void route_command(CommandContext& context, std::string_view name, std::string_view arguments_json,
                   const ReplySink& reply);

}  // namespace ostavel
