#pragma once
// What a program of ours says to the dock that already runs for this user, over its instance
// channel: one request, one reply, each one JSON object and nothing else.
//   request  {"cmd":"<command>","args":"<the argument object's JSON text>"}  a command to run
//            {"second_start":true}                                          the dock started again
//   reply    {"ok":true|false,"payload":"<the reply's JSON text, or the error text>"}
// The arguments travel as the text given on the command line, so that the dock reads them
// exactly as a command run in place would (a repeated key, a non-object) and the reply is
// printed as the dock wrote it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

// A request longer than this is refused unread; a command's arguments are far smaller.
inline constexpr std::size_t kInstanceRequestLimit = 1024 * 1024;

struct InstanceRequest {
    bool second_start = false;
    std::string cmd;
    std::string args;

    bool operator==(const InstanceRequest&) const = default;
};

struct InstanceReply {
    bool ok = false;
    std::string payload;

    bool operator==(const InstanceReply&) const = default;
};

std::string render_instance_request(const InstanceRequest& request);
// Nothing for any text that is not exactly one of the two request forms.
std::optional<InstanceRequest> read_instance_request(std::string_view text);

std::string render_instance_reply(const InstanceReply& reply);
std::optional<InstanceReply> read_instance_reply(std::string_view text);

}  // namespace ostavel
