/*
 * Turns the requests and replies of the instance channel into compact JSON text and back. Both
 * readers parse through object_of, then check that each key they need is there with the right
 * type, so a text of any other shape gives nothing, not a half-filled struct.
 */
#include "app/instance_message.h"

#include "text/json_text.h"
#include "text/strict_json.h"

namespace ostavel {
namespace {

// The object of `text` when it has exactly the keys `count` says and is valid strict JSON.
std::optional<JsonValue> object_of(std::string_view text, std::size_t count) {
    auto value = parse_strict_json(text);
    // With the count fixed here, a caller that finds each of its own keys knows that no extra key
    // is present.
    if (!value || !value->is_object() || value->as_object().size() != count) return std::nullopt;
    return value;
}

}  // namespace

std::string render_instance_request(const InstanceRequest& request) {
    // A second start wins: cmd and args are not sent, even when they are filled.
    if (request.second_start) return json_object({{"second_start", "true"}}, JsonStyle::compact);
    return json_object({{"cmd", json_quote(request.cmd)}, {"args", json_quote(request.args)}}, JsonStyle::compact);
}

std::optional<InstanceRequest> read_instance_request(std::string_view text) {
    // The number of keys picks the form. A one-key object is settled here, so
    // {"second_start":false} gives nothing and is not tried as a command.
    if (auto start = object_of(text, 1)) {
        const JsonValue* flag = start->find("second_start");
        if (flag == nullptr || !flag->is_boolean() || !flag->as_bool()) return std::nullopt;
        return InstanceRequest{true, {}, {}};
    }
    auto call = object_of(text, 2);
    if (!call) return std::nullopt;
    const JsonValue* cmd = call->find("cmd");
    const JsonValue* args = call->find("args");
    if (cmd == nullptr || !cmd->is_string() || args == nullptr || !args->is_string()) return std::nullopt;
    return InstanceRequest{false, cmd->as_string(), args->as_string()};
}

std::string render_instance_reply(const InstanceReply& reply) {
    return json_object({{"ok", reply.ok ? "true" : "false"}, {"payload", json_quote(reply.payload)}},
                       JsonStyle::compact);
}

std::optional<InstanceReply> read_instance_reply(std::string_view text) {
    auto reply = object_of(text, 2);
    if (!reply) return std::nullopt;
    const JsonValue* ok = reply->find("ok");
    const JsonValue* payload = reply->find("payload");
    if (ok == nullptr || !ok->is_boolean() || payload == nullptr || !payload->is_string()) return std::nullopt;
    return InstanceReply{ok->as_bool(), payload->as_string()};
}

}  // namespace ostavel
