// The native side of the bridge: which of the page's messages are heard and where they go.

#include "shell/page_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostavel {
namespace {

// Drives PageBridge with a recording engine in place of a browser, so that each script it would
// run can be compared as text. A message passes the check of its source address, then the parse,
// and then goes to the command handler, to the picker callback or, for drop.paths, to an answer
// from the bridge itself. The handlers here reply before they return, so the scripts stand in the
// order of the calls. The bridge has to be attached to an engine before it hears or sends
// anything.
struct RecordingEngine final : PageEngine {
    std::vector<std::string> scripts;
    void run_script(std::string script) override { scripts.push_back(std::move(script)); }
};

constexpr EmbeddedOrigin kOrigin{"", "ostavel.example"};

struct BridgeFixture : ::testing::Test {
    std::vector<std::string> commands;
    std::vector<bool> picks;  // the `directory` option of each open dialog
    RecordingEngine engine;
    // Stands in for the commands: "fails" is answered with an error text, all others with the JSON
    // value null.
    PageBridge bridge{kOrigin, [this](BridgeCall call, PageBridge::Reply reply) {
                          commands.push_back(call.cmd);
                          reply(call.cmd != "fails", call.cmd == "fails" ? "Empty path" : "null");
                      }};

    void SetUp() override {
        // Picker calls go to this second callback and not to the command handler, so they show up
        // in picks and never in commands.
        bridge.attach(engine, [this](const JsonValue& options, PageBridge::Reply reply) {
            picks.push_back(options.find("directory")->as_bool());
            reply(true, "null");
        });
    }
};

TEST_F(BridgeFixture, OwnPageCallsReachTheCommandsAndTheirRepliesGoBack) {
    bridge.receive("https://ostavel.example/index.html", R"({"id":1,"cmd":"pins_list","args":{}})");
    bridge.receive("https://ostavel.example/", R"({"id":2,"cmd":"fails","args":{}})");
    // The host is matched without regard to case, so this call is heard like the two before it.
    bridge.receive("https://OSTAVEL.example/index.html", R"({"id":3,"cmd":"picker.open","args":{"directory":true}})");

    EXPECT_EQ(commands, (std::vector<std::string>{"pins_list", "fails"}));
    EXPECT_EQ(picks, std::vector<bool>{true});
    EXPECT_EQ(engine.scripts, (std::vector<std::string>{
                                  R"(window.__ostavel_receive({"id":1,"ok":true,"value":null});)",
                                  R"(window.__ostavel_receive({"id":2,"ok":false,"error":"Empty path"});)",
                                  R"(window.__ostavel_receive({"id":3,"ok":true,"value":null});)",
                              }));
}

TEST_F(BridgeFixture, MessagesFromAnyOtherPlaceOrMalformedAreDroppedUnanswered) {
    const char* call = R"({"id":1,"cmd":"pins_remove","args":{"id":"p1"}})";
    // Two of these contain the real host without being it: in one it is only the start of a longer
    // name, in the other it is the user name before the @, and the host is evil.net.
    for (const char* source : {"https://evil.example/index.html", "https://ostavel.example.evil.net/",
                               "file:///C:/index.html", "about:blank", "", "https://ostavel.example@evil.net/"}) {
        bridge.receive(source, call);
    }
    // These two come from the right page but cannot be answered: one does not parse, the other has
    // no id.
    bridge.receive("https://ostavel.example/index.html", "not json");
    bridge.receive("https://ostavel.example/index.html", R"({"cmd":"pins_list","args":{}})");
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(engine.scripts.empty());
}

TEST_F(BridgeFixture, ALoopbackPageIsHeardOnlyAsTheDevServerOfADevelopmentBuild) {
    const char* call = R"({"id":1,"cmd":"pin_launch","args":{"id":"p1"}})";
    for (const char* source : {"http://127.0.0.1:8080/", "http://localhost/", "https://127.0.0.1:5173/"}) {
        bridge.receive(source, call);
    }
    EXPECT_TRUE(commands.empty());
    bridge.receive("http://127.0.0.1:5173/", call);
    // The same call counts once in a development build and not at all in others.
    EXPECT_EQ(commands.size(), kDevelopmentBuild ? 1u : 0u);
}

TEST_F(BridgeFixture, ADropsPathsAreOnlyThoseOfTheFilesTheEngineHandedOverWithTheCall) {
    const char* own = "https://ostavel.example/index.html";
    bridge.receive(own, R"({"id":1,"cmd":"drop.paths","args":{}})",
                   {R"(C:\Users\Bảo\Zalo.lnk)", R"(D:\"quoted"\)"});
    // Paths the page names itself are no drop.
    bridge.receive(own, R"({"id":2,"cmd":"drop.paths","args":{"paths":["C:/Windows/System32/cmd.exe"]}})");
    // Files that come with any other call are left unread, and the call runs as without them.
    bridge.receive(own, R"({"id":3,"cmd":"pins_list","args":{}})", {"C:\\a.exe"});
    // The source is checked for drops as well, so four calls leave only three scripts.
    bridge.receive("https://evil.example/", R"({"id":4,"cmd":"drop.paths","args":{}})", {"C:\\a.exe"});

    // The drop calls do not reach the command handler; only pins_list does.
    EXPECT_EQ(commands, std::vector<std::string>{"pins_list"});
    EXPECT_EQ(engine.scripts,
              (std::vector<std::string>{
                  R"(window.__ostavel_receive({"id":1,"ok":true,"value":["C:\\Users\\B\u1ea3o\\Zalo.lnk","D:\\\"quoted\"\\"]});)",
                  R"(window.__ostavel_receive({"id":2,"ok":true,"value":[]});)",
                  R"(window.__ostavel_receive({"id":3,"ok":true,"value":null});)",
              }));
}

TEST(PageBridge, BeforeTheEngineIsAttachedNothingIsHeardOrSent) {
    int calls = 0;
    // Built without the fixture, whose SetUp would attach an engine.
    PageBridge bridge(kOrigin, [&calls](BridgeCall, PageBridge::Reply) { ++calls; });
    bridge.receive("https://ostavel.example/index.html", R"({"id":1,"cmd":"pins_list","args":{}})");
    bridge.emit("ostavel://edge-enter", "null");  // must not crash
    EXPECT_EQ(calls, 0);
}

TEST_F(BridgeFixture, EventsGoToThePage) {
    // The payload is already JSON, hence the inner quotes, and goes into the script as it is.
    bridge.emit("ostavel://tray-toggle", "\"settings\"");
    EXPECT_EQ(engine.scripts,
              std::vector<std::string>{
                  R"(window.__ostavel_receive({"event":"ostavel://tray-toggle","payload":"settings"});)"});
}

}  // namespace
}  // namespace ostavel
