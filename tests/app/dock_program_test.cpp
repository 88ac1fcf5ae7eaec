// The dock program over a stand-in desktop host: how it ends.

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

// A host whose event loop clicks two pins, whose starts never return, and then quits.
class ClickThenQuitHost : public DesktopHost {
public:
    explicit ClickThenQuitHost(StuckStarter& starter) : starter_(starter) {}
    InstanceRole claim_single_instance(std::string_view, InstanceRequestHandlers) override {
        return InstanceRole::first;
    }
    Status open() override { return {}; }
    Desktop& desktop() override { return desktop_; }
    EventSink& page_events() override { return events_; }
    ExitRequest& exit_request() override { return exit_; }
    PauseWaiter& watcher_pauses() override { return pauses_; }
    Status create_dock_window(PageCallHandler handler, std::function<void()> /*on_close*/) override {
        handler_ = std::move(handler);
        return {};
    }
    Status create_tray_icon(TrayIconSetup) override { return {}; }
    void run_event_loop() override {
        for (const char* id : {R"({"id":"a"})", R"({"id":"b"})"})
            handler_("pin_launch", parse_argument_object(id), [](CommandReply) {});
        while (starter_.stuck < 2) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    StuckStarter& starter_;
    testing::FakeDesktop desktop_;
    testing::FakeEvents events_;
    testing::FakeExit exit_;
    SleepingPause pauses_;
    PageCallHandler handler_;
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
    ClickThenQuitHost host{starter};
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

}  // namespace
}  // namespace ostavel
