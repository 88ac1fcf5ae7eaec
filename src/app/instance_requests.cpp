/*
 * Answers one request of the instance channel through the first copy's handlers, and lets a later
 * copy judge the answer to its own start.
 */
#include "app/instance_requests.h"

namespace ostavel {

std::optional<InstanceReply> answer_instance_request(const InstanceRequestHandlers& handlers, std::string_view text,
                                                     std::function<void(const InstanceReply&)> later) {
    auto request = read_instance_request(text);
    if (!request) return InstanceReply{false, "unreadable request"};
    if (request->second_start) {
        handlers.on_second_start();
        return InstanceReply{true, "null"};
    }
    // The closure owns `later`, since the command may answer after this call has returned; the
    // empty result tells the caller to wait for it.
    handlers.on_command(std::move(request->cmd), std::move(request->args),
                        [later = std::move(later)](const CommandReply& answer) { later({answer.ok, answer.payload}); });
    return std::nullopt;
}

std::string second_start_request() { return render_instance_request({true, {}, {}}); }

// A readable reply is enough, whatever its ok says.
bool second_start_taken(const Result<std::string>& answer) {
    return answer.ok() && read_instance_reply(answer.value()).has_value();
}

}  // namespace ostavel
