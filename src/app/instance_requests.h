#pragma once
// What the first copy answers on its instance channel, and how a later copy hands its start
// over; the same on every desktop, whatever carries the bytes.

#include "app/command_router.h"
#include "app/instance_message.h"
#include "text/result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

// What the first copy does for each request, on the UI thread.
struct InstanceRequestHandlers {
    // A later copy of the dock started.
    std::function<void()> on_second_start;
    // A command from another program of ours (ostavel-cmd), with its argument object's JSON
    // text; `reply` may be called later and from any thread.
    std::function<void(std::string name, std::string arguments_json, ReplySink reply)> on_command;
};

// Answers one request's text. An unreadable request and a second start are answered at once,
// as the result; a command is handed to `handlers` and its reply reaches `later`, which may run
// later and from any thread.
std::optional<InstanceReply> answer_instance_request(const InstanceRequestHandlers& handlers, std::string_view text,
                                                     std::function<void(const InstanceReply&)> later);

// What a later copy sends, and whether the running copy's answer means it took the start over.
std::string second_start_request();
bool second_start_taken(const Result<std::string>& answer);

}  // namespace ostavel
