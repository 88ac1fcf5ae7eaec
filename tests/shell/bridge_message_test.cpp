// The messages between the page's bridge script and the host.

#include "shell/bridge_message.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// Checks both directions of the bridge as plain strings, without an engine or a page.
// read_bridge_call turns a JSON message into an id, a command and its arguments, or into nothing.
// reply_script and event_script build the window.__ostavel_receive call for the way back, where a
// reply repeats its call's id and an event carries a name instead.
TEST(BridgeCall, ReadsWellFormedCalls) {
    auto call = read_bridge_call(R"({"id":7,"cmd":"pins_add","args":{"target":"C:\\x"}})");
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->id, 7u);
    EXPECT_EQ(call->cmd, "pins_add");
    EXPECT_EQ(call->args.find("target")->as_string(), "C:\\x");

    auto pick = read_bridge_call(R"({"cmd":"picker.open","args":{"directory":true,"multiple":false},"id":1})");
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->cmd, kPickerCommand);
}

TEST(BridgeCall, DropsWhatHasNoIdToAnswer) {
    // An id has to be a whole number above zero, so 0, -1, 1.5 and "1" all fail; a repeated key
    // fails too.
    const char* cases[] = {
        "", "[]", "{}", R"({"cmd":"pins_list","args":{}})", R"({"id":0,"cmd":"pins_list","args":{}})",
        R"({"id":-1,"cmd":"pins_list","args":{}})", R"({"id":1.5,"cmd":"pins_list","args":{}})",
        R"({"id":"1","cmd":"pins_list","args":{}})", R"({"id":1,"cmd":5,"args":{}})",
        R"({"id":1,"cmd":"pins_list"})", R"({"id":1,"cmd":"pins_list","args":[]})",
        R"({"id":1,"id":2,"cmd":"pins_list","args":{}})",
    };
    for (const char* text : cases) EXPECT_FALSE(read_bridge_call(text).has_value()) << text;
}

TEST(BridgeScripts, RepliesAndEventsAreAsciiScriptCalls) {
    EXPECT_EQ(reply_script(3, true, R"({"action":"focused"})"),
              R"(window.__ostavel_receive({"id":3,"ok":true,"value":{"action":"focused"}});)");
    EXPECT_EQ(reply_script(4, false, "Pin not found: \"x\""),
              R"(window.__ostavel_receive({"id":4,"ok":false,"error":"Pin not found: \"x\""});)");
    EXPECT_EQ(event_script("ostavel://tray-toggle", "\"settings\""),
              R"(window.__ostavel_receive({"event":"ostavel://tray-toggle","payload":"settings"});)");
    // Paths may hold any character, line separators and emoji included.
    EXPECT_EQ(reply_script(5, true, "[\"Đồ án\u2028\U0001F600\"]"),
              R"(window.__ostavel_receive({"id":5,"ok":true,"value":["\u0110\u1ed3 \u00e1n\u2028\ud83d\ude00"]});)");
}

}  // namespace
}  // namespace ostavel
