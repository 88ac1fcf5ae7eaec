// The dock program over a stand-in desktop host: how it ends, and what reaches the page when
// another program hands it a command.

#include "app/dock_program.h"
#include "core/pins/shortcut_traits.h"
#include "fake_ports.h"
#include "plain_file_system.h"
#include "temp_folder.h"
#include "text/strict_json.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace ostavel {
namespace {

// A program that never comes back from being started (a FIFO, a hung mount, a slow disk).
class StuckStarter : public testing::FakeStarter {
public:
    Status spawn(const std::string&, const std::vector<std::string>&, const std::optional<std::string>&) override {
        ++stuck;
        std::this_thread::sleep_for(std::chrono::hours(1));
        return {};
    }
    std::atomic<int> stuck = 0;
};

// A desktop host whose event loop is the test's script; it has a dock window, and its page
// events are recorded.
class StandInHost : public DesktopHost {
public:
    explicit StandInHost(std::function<void(StandInHost&)> loop) : loop_(std::move(loop)) {
        fake_desktop.window = &window;
    }
    InstanceRole claim_single_instance(std::string_view, InstanceRequestHandlers handlers) override {
        requests = std::move(handlers);
        return InstanceRole::first;
    }
    Status open() override { return {}; }
    Desktop& desktop() override { return fake_desktop; }
    EventSink& page_events() override { return page; }
    ExitRequest& exit_request() override { return exit_; }
    PauseWaiter& watcher_pauses() override { return pauses_; }
    Status create_dock_window(PageCallHandler handler, std::function<void()> /*on_close*/) override {
        page_calls = std::move(handler);
        return {};
    }
    Status create_tray_icon(TrayIconSetup) override { return {}; }
    FullScreenCheck& full_screen_check() override { return full_screen; }
    ShortcutGrab& reveal_shortcut(std::function<void()> on_press) override {
        press_shortcut = std::move(on_press);
        return shortcut;
    }
    void run_event_loop() override { loop_(*this); }
    void data_changed() override { ++data_changes; }

    // A command from ostavel-cmd, as the instance channel hands it over; its reply, which the
    // data-file commands give from a thread of their own.
    CommandReply outside(std::string name, std::string arguments_json) {
        auto reply = std::make_shared<std::promise<CommandReply>>();
        std::future<CommandReply> answered = reply->get_future();
        requests.on_command(std::move(name), std::move(arguments_json),
                            [reply](CommandReply r) { reply->set_value(std::move(r)); });
        bool in_time = answered.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        EXPECT_TRUE(in_time);
        return in_time ? answered.get() : CommandReply{};
    }

    // A call of the page, as the web view hands it over; its reply.
    CommandReply from_page(std::string name, std::string arguments_json) {
        auto reply = std::make_shared<std::promise<CommandReply>>();
        std::future<CommandReply> answered = reply->get_future();
        page_calls(std::move(name), parse_argument_object(arguments_json),
                   [reply](CommandReply r) { reply->set_value(std::move(r)); });
        bool in_time = answered.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        EXPECT_TRUE(in_time);
        return in_time ? answered.get() : CommandReply{};
    }

    testing::FakeDockWindow window;
    testing::FakeDesktop fake_desktop;
    std::atomic<int> data_changes = 0;  // data_changed() calls
    testing::FakeEvents page;  // what the page was sent
    InstanceRequestHandlers requests;
    PageCallHandler page_calls;
    testing::FakeShortcutGrab shortcut;
    std::function<void()> press_shortcut;
    // A full-screen window on every monitor.
    class : public FullScreenCheck {
        bool full_screen_on(const MonitorRect&) override { return true; }
    } full_screen;

private:
    std::function<void(StandInHost&)> loop_;
    testing::FakeExit exit_;
    SleepingPause pauses_;
};

// Everything the program and its stuck pool threads use, kept for the life of the test process.
struct StuckProgram {
    testing::TempFolder temp;
    testing::PlainFileSystem files;
    testing::FakeProcessList processes;
    testing::FakeWindowList windows;
    testing::FakeShortcutReader shortcuts;
    StuckStarter starter;
    testing::FakePlaces places;
    testing::FakeAutostart autostart;
    testing::DeviceRandom random;
    // Clicks two pins, whose starts never return, and quits.
    StandInHost host{[this](StandInHost& running) {
        for (const char* id : {R"({"id":"a"})", R"({"id":"b"})"})
            running.page_calls("pin_launch", parse_argument_object(id), [](CommandReply) {});
        while (starter.stuck < 2) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }};
    OsPorts os{processes, windows, shortcuts, starter, places, autostart, files, random, freedesktop_shortcuts()};
    std::promise<int> ended;
};

TEST(DockProgram, QuitDoesNotWaitForPoolWorkThatNeverEnds) {
    // Never destroyed: a pool thread sleeps in it until the test process ends.
    static auto* program = new StuckProgram;
    program->files.folder = program->temp.path();
    testing::write_file(program->temp / "pins.json", R"([{"id":"a","label":"a","kind":"app","target":"/opt/a"},)"
                                                     R"({"id":"b","label":"b","kind":"app","target":"/opt/b"}])");

    auto status = program->ended.get_future();
    std::thread([] { program->ended.set_value(run_dock_program(program->host, program->os, "")); }).detach();
    ASSERT_EQ(status.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the program waited for its pool";
    EXPECT_EQ(status.get(), 0);
    EXPECT_EQ(program->starter.stuck, 2);
}

// The program over a fresh data folder that holds pin "a", its event loop the test's `script`.
// The hide delay is long and the cursor rests away from every edge, so the edge watcher neither
// reveals nor hides the dock meanwhile.
void run_with_dock(const std::function<void(StandInHost&)>& script,
                   const std::string& settings = R"({"hideDelayMs":600000})") {
    testing::TempFolder temp;
    testing::write_file(temp / "pins.json", R"([{"id":"a","label":"a","kind":"app","target":"/opt/a"}])");
    testing::write_file(temp / "settings.json", settings);
    testing::PlainFileSystem files;
    files.folder = temp.path();
    testing::FakeProcessList processes;
    testing::FakeWindowList windows;
    testing::FakeShortcutReader shortcuts;
    testing::FakeStarter starter;
    testing::FakePlaces places;
    testing::FakeAutostart autostart;
    testing::DeviceRandom random;
    OsPorts os{processes, windows, shortcuts, starter, places, autostart, files, random, freedesktop_shortcuts()};
    StandInHost host([&](StandInHost& running) {
        running.page.take();  // whatever start-up said
        script(running);
    });
    host.fake_desktop.move_cursor(960, 500);
    EXPECT_EQ(run_dock_program(host, os, ""), 0);
}

using Sent = std::vector<std::pair<std::string, std::string>>;
const std::string kOutsideChange = "ostavel://outside-change";
const std::string kTrayToggle = "ostavel://tray-toggle";

TEST(DockProgram, TellsThePageWhatACommandFromOutsideChanged) {
    run_with_dock([](StandInHost& host) {
        struct Case {
            const char* command;
            std::string arguments;
            bool ok;
            Sent sent;
        };
        const Case cases[] = {
            {"pins_add", R"({"target":"/srv/q3.xlsx"})", true, {{kOutsideChange, R"("pins")"}}},
            {"pins_update", R"({"pin":{"id":"a","label":"b","kind":"app","target":"/opt/a"}})", true,
             {{kOutsideChange, R"("pins")"}}},
            {"pins_reorder", R"({"ids":[]})", true, {{kOutsideChange, R"("pins")"}}},
            {"pins_remove", R"({"id":"a"})", true, {{kOutsideChange, R"("pins")"}}},
            {"settings_set", R"({"settings":{"edge":"left"}})", true, {{kOutsideChange, R"("settings")"}}},
            // Failed or changing nothing: the page's copy is still true.
            {"pins_add", R"({"target":""})", false, {}},
            {"pins_update", R"({"pin":{"id":"gone","label":"b","kind":"app","target":"/opt/a"}})", false, {}},
            {"settings_set", R"({"settings":{"edge":"bottom"}})", false, {}},
            {"pins_list", "{}", true, {}},
            {"settings_get", "{}", true, {}},
            {"places_scan", "{}", true, {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.command) + " " + c.arguments);
            EXPECT_EQ(host.outside(c.command, c.arguments).ok, c.ok);
            EXPECT_EQ(host.page.take(), c.sent);
            // The page reshapes the ribbon after each change it is told of, as after its own.
            EXPECT_EQ(host.data_changes.exchange(0), c.sent.empty() ? 0 : 1);
        }
    });
}

TEST(DockProgram, TellsTheHostOfEachChangeThePageMade) {
    run_with_dock([](StandInHost& host) {
        const std::tuple<const char*, std::string, bool, int> calls[] = {
            {"pins_add", R"({"target":"/srv/q3.xlsx"})", true, 1},
            {"settings_set", R"({"settings":{"edge":"left"}})", true, 1},
            {"pins_add", R"({"target":""})", false, 0},
            {"pins_list", "{}", true, 0},
        };
        for (const auto& [command, arguments, ok, changes] : calls) {
            SCOPED_TRACE(std::string(command) + " " + arguments);
            EXPECT_EQ(host.from_page(command, arguments).ok, ok);
            EXPECT_EQ(host.data_changes.exchange(0), changes);
            EXPECT_EQ(host.page.take(), Sent{}) << "the page knows of its own changes";
        }
    });
}

TEST(DockProgram, ThePanelFromOutsideOpensAndClosesThroughThePage) {
    run_with_dock([](StandInHost& host) {
        const auto thickness = [&host] { return host.window.rect.value_or(WindowRect{}).height; };
        const CommandReply done{true, "null"};

        EXPECT_EQ(host.outside("dock_set_panel", R"({"open":false})"), done);
        EXPECT_EQ(host.page.take(), Sent{}) << "a hidden dock has no panel to close";
        EXPECT_FALSE(host.window.visible);

        // Revealed as the tray's Settings reveals it: at ribbon thickness until the page,
        // having opened its settings panel, asks for more.
        EXPECT_EQ(host.outside("dock_set_panel", R"({"open":true})"), done);
        EXPECT_EQ(host.page.take(), (Sent{{kTrayToggle, R"("settings")"}}));
        EXPECT_TRUE(host.window.visible);
        EXPECT_EQ(thickness(), 96u);
        host.page_calls("dock_set_panel", parse_argument_object(R"({"open":true})"), [](CommandReply) {});
        EXPECT_EQ(thickness(), 560u);

        // Closed by the page, which then reports it.
        EXPECT_EQ(host.outside("dock_set_panel", R"({"open":false})"), done);
        EXPECT_EQ(host.page.take(), (Sent{{kOutsideChange, R"("panel-closed")"}}));
        EXPECT_EQ(thickness(), 560u);
        host.page_calls("dock_set_panel", parse_argument_object(R"({"open":false})"), [](CommandReply) {});
        EXPECT_EQ(thickness(), 96u);

        EXPECT_FALSE(host.outside("dock_set_panel", R"({"open":"yes"})").ok);
        EXPECT_EQ(host.page.take(), Sent{});
    });
}

TEST(DockProgram, ShowingOrHidingFromOutsideTellsThePage) {
    run_with_dock([](StandInHost& host) {
        EXPECT_TRUE(host.outside("dock_set_expanded", R"({"expanded":true})").ok);
        EXPECT_TRUE(host.window.visible);
        EXPECT_EQ(host.page.take(), (Sent{{kTrayToggle, "true"}}));
        EXPECT_TRUE(host.outside("dock_set_expanded", R"({"expanded":false})").ok);
        EXPECT_FALSE(host.window.visible);
        EXPECT_EQ(host.page.take(), (Sent{{kTrayToggle, "false"}}));
        EXPECT_FALSE(host.outside("dock_set_expanded", "{}").ok);
        EXPECT_EQ(host.page.take(), Sent{});
    });
}

TEST(DockProgram, TheSavedShortcutIsHeldFromTheStartAndItsPressAsksForTheKeyboardFocus) {
    run_with_dock(
        [](StandInHost& host) {
            EXPECT_EQ(host.shortcut.held, (KeyCombination{kSuperKey | kAltKey, "D"}));
            ASSERT_TRUE(host.press_shortcut);
            host.press_shortcut();
            EXPECT_TRUE(host.window.visible);
            EXPECT_EQ(host.page.take(), (Sent{{"ostavel://focus-ribbon", "null"}}));
        },
        R"({"hideDelayMs":600000,"revealShortcut":"Super+Alt+D"})");
}

// The stand-in desktop has a full-screen window on every monitor.
TEST(DockProgram, TheEdgeKeepsToAFullScreenWindowUntilTheSettingLetsItReveal) {
    run_with_dock(
        [](StandInHost& host) {
            // The watcher's thread shows the window.
            auto shown = [&host] {
                std::lock_guard lock(host.window.mutex);
                return host.window.visible;
            };
            host.fake_desktop.move_cursor(960, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(600));  // past the 100 ms delay
            EXPECT_FALSE(shown());
            EXPECT_TRUE(host.outside("settings_set", R"({"settings":{"revealOverFullScreen":true,"revealDelayMs":100}})").ok);
            for (int i = 0; i < 100 && !shown(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_TRUE(shown());
        },
        R"({"hideDelayMs":600000,"revealDelayMs":100,"revealOverFullScreen":false})");
}

}  // namespace
}  // namespace ostavel
