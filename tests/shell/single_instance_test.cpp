// The first copy's instance channel under a main loop of the test's own: however a newcomer's
// connection ends, the server keeps running and answers the next request well after every
// connection's deadline has passed; a burst of commands beside silent connections is answered
// whole.

#include "app/instance_message.h"
#include "platform/linux/glib_owned.h"
#include "platform/linux/instance_channel.h"
#include "shell/gtk/single_instance.h"
#include "shell/ui_thread.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <glib.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ostavel {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kIdentifier = "com.veldor.ostavel.test";

// A connection of a newcomer that never finishes its request: it may say something or nothing,
// and closes when it goes out of scope.
class Newcomer {
public:
    Newcomer(const std::filesystem::path& socket, std::string_view says) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     ::send(fd_, says.data(), says.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(says.size());
    }
    ~Newcomer() { ::close(fd_); }
    Newcomer(const Newcomer&) = delete;
    Newcomer& operator=(const Newcomer&) = delete;
    bool connected() const { return connected_; }

private:
    int fd_;
    bool connected_ = false;
};

std::optional<InstanceReply> ask(const std::filesystem::path& socket, std::string_view request) {
    auto answer = exchange_with_instance(socket, request, 2s, 5s);
    if (!answer.ok()) return std::nullopt;
    return read_instance_reply(answer.value());
}

TEST(SingleInstance, EveryWayAConnectionEndsLeavesTheServerAnswering) {
    // A main-loop source removed twice or firing for a connection already gone is a fault here,
    // not a line in a log.
    g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    testing::TempFolder runtime;
    ASSERT_EQ(::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1), 0);
    mark_ui_thread();

    int second_starts = 0;
    std::vector<std::string> commands;
    InstanceRequestHandlers handlers{
        [&] { ++second_starts; },
        [&](std::string name, std::string arguments, ReplySink reply) {
            commands.push_back(name + " " + arguments);
            reply({true, R"({"edge":"top"})"});
        },
    };
    ASSERT_EQ(claim_single_instance(kIdentifier, std::move(handlers)), InstanceRole::first);
    auto socket = instance_channel_paths(kIdentifier)->socket;

    const InstanceReply unreadable{false, "unreadable request"};
    struct Case {
        std::string_view name;
        std::string request;  // sent whole, the sending side closed after it
    };
    const Case cases[] = {
        {"words that are no request", "garbage"},
        {"an empty request", ""},
        {"a command without its arguments", R"({"cmd":"pins_list"})"},
        {"a request cut short", R"({"cmd":"settings_get","args":"{})"},
    };
    std::vector<std::pair<std::string_view, std::optional<InstanceReply>>> answered;
    std::optional<InstanceReply> command_reply;
    std::optional<InstanceReply> second_start_reply;

    GOwned<GMainLoop, g_main_loop_unref> loop(g_main_loop_new(nullptr, FALSE));
    std::thread newcomers([&] {
        {
            // Held open past the deadline: one silent, one that never ends its request.
            Newcomer silent(socket, "");
            Newcomer unfinished(socket, R"({"cmd":"settings_get")");
            // Closed before the deadline, having said nothing or half a request.
            std::optional<Newcomer> leaving_silent(std::in_place, socket, "");
            std::optional<Newcomer> leaving_unfinished(std::in_place, socket, R"({"second_start")");
            EXPECT_TRUE(silent.connected() && unfinished.connected() && leaving_silent->connected() &&
                        leaving_unfinished->connected());
            for (const auto& c : cases) answered.emplace_back(c.name, ask(socket, c.request));
            std::this_thread::sleep_for(500ms);
            leaving_silent.reset();
            leaving_unfinished.reset();
            std::this_thread::sleep_for(2500ms);
        }
        // Every deadline of the connections above has passed by now.
        std::this_thread::sleep_for(3s);
        command_reply = ask(socket, render_instance_request({false, "settings_get", "{}"}));
        second_start_reply = ask(socket, render_instance_request({true, {}, {}}));
        g_main_loop_quit(loop.get());
    });
    g_main_loop_run(loop.get());
    newcomers.join();

    for (const auto& [name, reply] : answered) EXPECT_EQ(reply, unreadable) << name;
    EXPECT_EQ(command_reply, (InstanceReply{true, R"({"edge":"top"})"}));
    EXPECT_EQ(commands, std::vector<std::string>{"settings_get {}"});
    EXPECT_EQ(second_start_reply, (InstanceReply{true, "null"}));
    EXPECT_EQ(second_starts, 1);
}

// As ostavel-cmd's are, run 50 at a time by a script: 200 commands while 16 connections that say
// nothing are held open. Every command is answered, none refused or reset; so is one sent beside
// more silent connections than the dock takes at once.
TEST(SingleInstance, ABurstOfCommandsBesideSilentConnectionsIsAnsweredWhole) {
    testing::TempFolder runtime;
    ASSERT_EQ(::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1), 0);
    mark_ui_thread();

    int commands = 0;
    InstanceRequestHandlers handlers{
        [] {},
        [&](std::string, std::string arguments, ReplySink reply) {
            ++commands;
            reply({true, arguments});
        },
    };
    ASSERT_EQ(claim_single_instance(kIdentifier, std::move(handlers)), InstanceRole::first);
    auto socket = instance_channel_paths(kIdentifier)->socket;

    constexpr int kSenders = 50;
    constexpr int kEach = 4;
    std::atomic<int> answered{0};
    std::vector<std::string> failures(kSenders);
    std::optional<InstanceReply> crowded_reply;
    GOwned<GMainLoop, g_main_loop_unref> loop(g_main_loop_new(nullptr, FALSE));
    std::thread burst([&] {
        std::vector<std::unique_ptr<Newcomer>> silent;
        for (int i = 0; i < 16; ++i) silent.push_back(std::make_unique<Newcomer>(socket, ""));
        std::vector<std::thread> senders;
        for (int sender = 0; sender < kSenders; ++sender) {
            senders.emplace_back([&, sender] {
                for (int i = 0; i < kEach; ++i) {
                    std::string arguments = "{\"n\":" + std::to_string(sender * kEach + i) + "}";
                    // ostavel-cmd's patience and deadline.
                    auto answer = exchange_with_instance(
                        socket, render_instance_request({false, "pins_add", arguments}), 2s, 60s);
                    auto reply = answer.ok() ? read_instance_reply(answer.value()) : std::nullopt;
                    if (reply == InstanceReply{true, arguments}) {
                        ++answered;
                    } else {
                        failures[sender] = answer.ok() ? answer.value() : answer.error();
                    }
                }
            });
        }
        for (auto& sender : senders) sender.join();
        for (const auto& held : silent) EXPECT_TRUE(held->connected());
        // More silent connections than the dock takes at once: a command waits for their
        // deadline, and is answered then.
        for (int i = 0; i < 100; ++i) silent.push_back(std::make_unique<Newcomer>(socket, ""));
        crowded_reply = ask(socket, render_instance_request({false, "pins_list", "{}"}));
        g_main_loop_quit(loop.get());
    });
    g_main_loop_run(loop.get());
    burst.join();

    EXPECT_EQ(answered.load(), kSenders * kEach);
    EXPECT_EQ(commands, kSenders * kEach + 1);  // and the crowded one
    for (const auto& failure : failures) EXPECT_EQ(failure, "");
    EXPECT_EQ(crowded_reply, (InstanceReply{true, "{}"}));
}

}  // namespace
}  // namespace ostavel
