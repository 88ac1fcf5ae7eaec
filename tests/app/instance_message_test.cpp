// The requests and replies on the instance channel.

#include "app/instance_message.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// Holds the text format of the instance channel in place from both sides. Valid requests and
// replies are rendered, read back and compared with the original, and a few are also compared with
// their exact text, so a change that alters both directions alike still shows. Texts that are not
// exactly one valid message must read as no value.
TEST(InstanceMessage, RequestsAndRepliesComeBackAsSent) {
    const InstanceRequest requests[] = {
        {false, "pins_add", R"({"target":"/srv/\"x\"\u00e9"})"},
        {false, "pins_list", "{}"},
        {false, "settings_set", R"({"settings":{},"settings":{}})"},  // read by the command, as given
        {true, {}, {}},
    };
    for (const auto& request : requests) {
        EXPECT_EQ(read_instance_request(render_instance_request(request)), request) << request.cmd;
    }
    // The arguments travel as a JSON string, not as a nested object, so the text reaches the
    // command unaltered, repeated keys included.
    EXPECT_EQ(render_instance_request({false, "pins_list", "{}"}), R"({"cmd":"pins_list","args":"{}"})");
    EXPECT_EQ(render_instance_request({true, {}, {}}), R"({"second_start":true})");

    const InstanceReply replies[] = {{true, R"([{"id":"a"}])"}, {false, "Pin not found: x"}, {true, "null"}};
    for (const auto& reply : replies) EXPECT_EQ(read_instance_reply(render_instance_reply(reply)), reply);
    EXPECT_EQ(render_instance_reply({false, "Empty path"}), R"({"ok":false,"payload":"Empty path"})");
}

TEST(InstanceMessage, AnythingElseIsRefused) {
    // Missing, extra and repeated keys, wrong types, mixed forms and trailing text each refuse the
    // whole message; nothing is ignored or filled in.
    const char* requests[] = {
        "",
        "{}",
        "[]",
        R"({"cmd":"pins_list"})",
        R"({"cmd":"pins_list","args":{}})",
        R"({"cmd":1,"args":"{}"})",
        R"({"cmd":"pins_list","args":"{}","extra":1})",
        R"({"cmd":"pins_list","cmd":"pins_add","args":"{}"})",
        R"({"second_start":false})",
        R"({"second_start":"yes"})",
        R"({"second_start":true,"cmd":"pins_list"})",
        R"({"cmd":"pins_list","args":"{}"} trailing)",
    };
    for (const char* text : requests) EXPECT_FALSE(read_instance_request(text).has_value()) << text;
    const char* replies[] = {"", R"({"ok":true})", R"({"ok":1,"payload":""})", R"({"ok":true,"payload":[]})",
                             R"({"ok":true,"payload":"","more":0})"};
    for (const char* text : replies) EXPECT_FALSE(read_instance_reply(text).has_value()) << text;
}

}  // namespace
}  // namespace ostavel
