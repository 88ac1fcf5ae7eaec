// The command layer as the dock runs it, with its real threads: a command that waits for a data
// file's lock never keeps its caller (the UI thread) waiting, and the page's calls are answered
// as if they ran in the order they came.

#include "app/command_service.h"
#include "fake_ports.h"
#include "plain_file_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace ostavel {
namespace {

using namespace std::chrono_literals;

// The data files while another program holds their lock: a change waits until the holder lets
// go, or gives up after two seconds as the real adapters give up after theirs.
class LockedElsewhere : public testing::PlainFileSystem {
public:
    Result<std::unique_ptr<FileLock>> lock_for_change(const std::filesystem::path& target) override {
        {
            std::unique_lock guard(mutex_);
            if (!changed_.wait_for(guard, 2s, [this] { return !held_; })) return Error{"locked by another program"};
        }
        return PlainFileSystem::lock_for_change(target);
    }
    void hold() {
        std::lock_guard guard(mutex_);
        held_ = true;
    }
    void let_go() {
        {
            std::lock_guard guard(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
};

// The replies in the order the calls were made, whichever thread gives them.
class Replies {
public:
    ReplySink next() {
        std::lock_guard lock(mutex_);
        std::size_t slot = replies_.size();
        replies_.emplace_back();
        return [this, slot](CommandReply reply) {
            {
                std::lock_guard guard(mutex_);
                replies_[slot] = std::move(reply);
            }
            arrived_.notify_all();
        };
    }
    // Every reply, once all have come (ten seconds at most).
    std::vector<CommandReply> all() {
        std::unique_lock lock(mutex_);
        bool complete = arrived_.wait_for(lock, 10s, [this] {
            return std::all_of(replies_.begin(), replies_.end(), [](const auto& r) { return r.has_value(); });
        });
        EXPECT_TRUE(complete) << "a call was never answered";
        std::vector<CommandReply> out;
        for (const auto& reply : replies_) out.push_back(reply.value_or(CommandReply{false, "no reply"}));
        return out;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::optional<CommandReply>> replies_;
};

class Service : public ::testing::Test {
protected:
    void call(std::string_view name, std::string_view args = "{}") { service_.run(name, args, replies_.next()); }

    testing::TempFolder temp_;
    testing::FakeOs os_;
    LockedElsewhere files_;
    testing::FakeDockWindow window_;
    testing::FakeDesktop desktop_;
    testing::FakeEvents events_;
    testing::FakeShortcutGrab shortcut_;
    Replies replies_;
    CommandService service_{
        temp_.path(),
        Settings{},
        os_.ports(files_, windows_shortcuts()),
        desktop_,
        events_,
        shortcut_,
        2};
};

TEST_F(Service, ACommandWaitingForAFileLockNeverHoldsTheCaller) {
    files_.hold();
    const std::pair<const char*, const char*> changes[] = {
        {"pins_add", R"({"target":"/srv/a.txt"})"},
        {"pins_update", R"({"pin":{"id":"x","label":"","kind":"file","target":"/srv"}})"},
        {"pins_remove", R"({"id":"x"})"},
        {"pins_reorder", R"({"ids":[]})"},
        {"settings_set", R"({"settings":{"edge":"left"}})"},
    };
    for (const auto& [name, args] : changes) {
        auto begun = std::chrono::steady_clock::now();
        call(name, args);
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 500ms) << name << " kept its caller waiting";
    }
    // The dock still answers at once meanwhile.
    desktop_.window = &window_;
    std::optional<CommandReply> shown;
    service_.run("dock_set_expanded", R"({"expanded":true})", [&](CommandReply r) { shown = std::move(r); });
    EXPECT_EQ(shown, (CommandReply{true, "null"}));

    files_.let_go();
    auto replies = replies_.all();
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_TRUE(replies[0].ok) << replies[0].payload;
    EXPECT_EQ(replies[1], (CommandReply{false, "Pin not found: x"}));
    for (std::size_t i = 2; i < replies.size(); ++i) EXPECT_EQ(replies[i], (CommandReply{true, "null"})) << i;
}

TEST_F(Service, EachCallSeesEveryChangeAskedForBeforeIt) {
    constexpr int kAdds = 20;
    for (int i = 0; i < kAdds; ++i) {
        call("pins_add", R"({"target":"C:\\Tools\\app)" + std::to_string(i) + R"(.exe"})");
        call("pins_list");
        call("settings_set", std::string(R"({"settings":{"edge":")") + (i % 2 ? "left" : "right") + R"("}})");
        call("settings_get");
    }
    auto replies = replies_.all();
    ASSERT_EQ(replies.size(), 4u * kAdds);
    for (int i = 0; i < kAdds; ++i) {
        const auto& listed = replies[4 * i + 1].payload;
        std::size_t pins = 0;
        for (std::size_t at = 0; (at = listed.find("\"id\":", at)) != std::string::npos; ++at) ++pins;
        EXPECT_EQ(pins, static_cast<std::size_t>(i + 1)) << "the list after add " << i;
        EXPECT_NE(replies[4 * i + 3].payload.find(i % 2 ? R"("edge":"left")" : R"("edge":"right")"), std::string::npos)
            << replies[4 * i + 3].payload;
    }

    // A pin changed just before its click is launched as changed.
    std::string id = replies[0].payload.substr(7, 36);
    call("pins_update", R"({"pin":{"id":")" + id + R"(","label":"New","kind":"app","target":"C:\\Tools\\new.exe"}})");
    call("pin_launch", R"({"id":")" + id + R"("})");
    replies = replies_.all();
    EXPECT_EQ(replies.back(), (CommandReply{true, R"({"action":"launched"})"}));
    ASSERT_FALSE(os_.starter.starts.empty());
    EXPECT_EQ(os_.starter.starts.back().target, "C:\\Tools\\new.exe");
}

}  // namespace
}  // namespace ostavel
