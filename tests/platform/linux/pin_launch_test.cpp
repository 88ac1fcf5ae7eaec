// A click on a pin, end to end through ostavel-cmd on a real X desktop: a running program's
// window comes to the front, a program that is not running is started.

#include "child_process.h"
#include "recorded_start.h"
#include "scoped_environment.h"
#include "temp_folder.h"
#include "x11_session.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using testing::eventually;

// Drives the command-line program as separate processes and checks both the JSON it prints and
// what then happens on the desktop. A test starts a window program, waits until its second window
// is active, pins a target and launches the pin. A "focused" answer must be followed by the first
// window becoming active, while "launched" must leave a record from the started program. The tests
// differ in how the pin leads to the program: directly, through a desktop entry, through a link or
// by window class.
class PinLaunchOnX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::use_test_display(); }

    // Set before any command runs, because child processes inherit the environment they are
    // started with.
    PinLaunchOnX11() {
        environment_.set("APPDATA", (temp_ / "appdata").string());
        environment_.set("OSTAVEL_RECORD", record_.string());
    }

    // The one line ostavel-cmd prints.
    static std::string cmd(const std::string& command, const std::string& arguments) {
        // Every call is a fresh process, so a pin added by one call reaches the next only through
        // what was stored.
        testing::ChildProcess run({OSTAVEL_CMD_PATH, command, arguments});
        return run.first_line();
    }

    // An app pin for `target`, by the commands the page uses.
    static std::string pin_app(const std::string& target) {
        // The target goes into the JSON unescaped, so it must hold no quotes or backslashes.
        std::string added = cmd("pins_add", R"({"target":")" + target + R"("})");
        auto start = added.find(R"("id":")");
        EXPECT_NE(start, std::string::npos) << added;
        // Skips the six characters of the "id":" prefix and takes the 36 of the id: a match at 10
        // gives characters 16 to 51.
        std::string id = added.substr(start + 6, 36);
        EXPECT_EQ(cmd("pins_update",
                      R"({"pin":{"id":")" + id + R"(","label":"App","kind":"app","target":")" + target + R"("}})"),
                  "null");
        return id;
    }

    static std::string launch(const std::string& id) { return cmd("pin_launch", R"({"id":")" + id + R"("})"); }

    testing::TempFolder temp_;
    // Declared after temp_, since members are initialised in declaration order and this one uses
    // it.
    std::filesystem::path record_ = temp_ / "record";
    testing::ScopedEnvironment environment_;
};

TEST_F(PinLaunchOnX11, ARunningProgramIsFocusedAndOneThatIsNotIsLaunched) {
    testing::ChildProcess program({OSTAVEL_TEST_WINDOW, "titled:Pinned", "untitled"});
    auto ids = testing::window_ids(program.first_line());
    // Stops the test here if a window is missing, as both ids are indexed below.
    ASSERT_EQ(ids.size(), 2u);
    // The other window has to be active first; otherwise the later check on ids[0] could pass
    // without the launch having done anything.
    ASSERT_TRUE(eventually([&] { return testing::active_window() == ids[1]; }));

    EXPECT_EQ(launch(pin_app(OSTAVEL_TEST_WINDOW)), R"({"action":"focused"})");
    EXPECT_TRUE(eventually([&] { return testing::active_window() == ids[0]; })) << "the titled window comes first";

    // Nothing runs from this path, so the same command starts the program instead of looking for a
    // window.
    EXPECT_EQ(launch(pin_app(OSTAVEL_ARGV_RECORDER)), R"({"action":"launched"})");
    auto record = testing::await_record(record_);
    ASSERT_TRUE(record);
    // The program is started in its own folder, not in the one the command ran in.
    EXPECT_EQ(record->folder, std::filesystem::path(OSTAVEL_ARGV_RECORDER).parent_path().string());
}

TEST_F(PinLaunchOnX11, ADesktopEntryPinFindsItsProgramThroughALink) {
    std::filesystem::create_directories(temp_ / "bin");
    std::filesystem::create_symlink(OSTAVEL_TEST_WINDOW, temp_ / "bin" / "window-link");
    auto entry = temp_ / "window.desktop";
    // The entry names the link and passes titled:Started, while the running program was started by
    // its real path with other arguments. The match must therefore follow the link and ignore the
    // arguments.
    testing::write_file(entry, "[Desktop Entry]\nType=Application\nName=Window\nExec=" +
                                   (temp_ / "bin" / "window-link").string() + " titled:Started\n");
    testing::ChildProcess program({OSTAVEL_TEST_WINDOW, "titled:Pinned", "untitled"});
    auto ids = testing::window_ids(program.first_line());
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_TRUE(eventually([&] { return testing::active_window() == ids[1]; }));

    EXPECT_EQ(launch(pin_app(entry.string())), R"({"action":"focused"})");
    EXPECT_TRUE(eventually([&] { return testing::active_window() == ids[0]; }));
}

TEST_F(PinLaunchOnX11, AProgramPinnedThroughALinkIsRecognisedByWhereItReallyIs) {
    std::filesystem::create_directories(temp_ / "bin");
    std::filesystem::create_symlink(OSTAVEL_TEST_WINDOW, temp_ / "bin" / "window-link");
    testing::ChildProcess program({OSTAVEL_TEST_WINDOW, "titled:Pinned", "untitled"});
    auto ids = testing::window_ids(program.first_line());
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_TRUE(eventually([&] { return testing::active_window() == ids[1]; }));

    // Here the link itself is the pin's target, with no desktop entry between; it must still be
    // matched to the process running from the real path.
    EXPECT_EQ(launch(pin_app((temp_ / "bin" / "window-link").string())), R"({"action":"focused"})");
    EXPECT_TRUE(eventually([&] { return testing::active_window() == ids[0]; }));
}

// A launcher script that hands over to the program never runs as that program's process; the
// entry's window class finds its windows instead.
TEST_F(PinLaunchOnX11, AnEntryStartedThroughAScriptFindsItsWindowsByClass) {
    auto script = temp_ / "start-window.sh";
    testing::write_file(script, std::string("#!/bin/sh\nexec ") + OSTAVEL_TEST_WINDOW + " titled:Started\n");
    // The script needs its execute permission to be startable as the entry's Exec.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // The class comes from the entry's StartupWMClass line in the first case and from its file
    // name in the second, which has no such line.
    struct Case {
        std::string file;
        std::string extra;
    } cases[] = {
        {"window.desktop", "StartupWMClass=OstavelTestWindow\n"},
        {"ostaveltestwindow.desktop", ""},  // the entry's name, in another letter case
    };
    // The class is set explicitly so that both cases have a known one to match.
    testing::ChildProcess program({OSTAVEL_TEST_WINDOW, "--class=OstavelTestWindow", "titled:Pinned", "untitled"});
    auto ids = testing::window_ids(program.first_line());
    ASSERT_EQ(ids.size(), 2u);
    for (const auto& c : cases) {
        testing::write_file(temp_ / c.file,
                            "[Desktop Entry]\nType=Application\nName=Window\nExec=" + script.string() + "\n" + c.extra);
        // The previous case left ids[0] in front, so the untitled window is activated again;
        // --sync returns only once that has happened.
        ASSERT_EQ(std::system(("xdotool windowactivate --sync " + std::to_string(ids[1])).c_str()), 0);

        EXPECT_EQ(launch(pin_app((temp_ / c.file).string())), R"({"action":"focused"})") << c.file;
        EXPECT_TRUE(eventually([&] { return testing::active_window() == ids[0]; })) << c.file;
    }
}

}  // namespace
}  // namespace ostavel
