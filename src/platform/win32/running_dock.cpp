#include "platform/running_dock.h"

#include "platform/win32/instance_window.h"

namespace ostavel {

std::optional<Result<std::string>> ask_running_dock(std::string_view identifier, std::string_view request) {
    if (!instance_mutex_held(identifier)) return std::nullopt;
    // A launch or a scan may take a while; a dock that says nothing for a minute is stuck.
    auto reply = exchange_with_instance(identifier, request, std::chrono::seconds(2), std::chrono::seconds(60));
    if (!reply.ok()) return Result<std::string>(Error{"the running dock did not answer: " + reply.error()});
    return reply;
}

}  // namespace ostavel
