// A click on a pin: the debounce, which running program counts, which window comes forward,
// and what is started otherwise.

#include "core/launching/pin_launch.h"
#include "core/launching/running_processes.h"
#include "core/launching/window_choice.h"
#include "core/pins/pin_store.h"
#include "fake_ports.h"
#include "plain_file_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using namespace std::chrono_literals;
using Start = testing::FakeStarter::Start;

// Tests enter at two levels. click() runs the whole path, from the saved pins through the debounce
// to the start, while launch_pin is called directly where neither the store nor the debounce
// matters. Each test gets a new fixture, so no click or window carries over from another test.
class PinLaunch : public ::testing::Test {
protected:
    // Each call adds to the list and saves all of it again, so earlier pins stay on disk.
    // ASSERT_TRUE in a helper returns only from the helper; a failed save is reported but the test
    // runs on.
    void pin(std::string id, PinKind kind, std::string target, std::optional<std::string> args = std::nullopt) {
        pins_.push_back({std::move(id), "label", kind, std::move(target), std::move(args)});
        ASSERT_TRUE(save_pins({files_, temp_.path()}, pins_).ok());
    }
    // This adds a process without any window. Call window() with the same pid as well if a click
    // is to bring it forward.
    void run(std::uint32_t pid, std::string executable) {
        processes_.processes.push_back({pid, std::move(executable)});
    }
    // The defaults describe an ordinary window on screen: visible, titled and not minimised. The
    // empty braces at the end mean that it has no class names.
    void window(WindowHandle handle, std::uint32_t pid, bool visible = true, bool titled = true,
                bool minimised = false) {
        windows_.windows.push_back({handle, pid, visible, titled, minimised, {}});
    }
    // The pins are read from the folder, so a pin must have been saved with pin() first. The
    // debounce lives in the fixture and remembers clicks from one call to the next.
    LaunchOutcome click(std::string_view id) { return pin_launch(temp_.path(), debounce_, ports_, id); }

    testing::TempFolder temp_;
    LaunchDebounce debounce_;
    std::vector<Pin> pins_;
    testing::FakeClock clock_;
    testing::FakeProcessList processes_;
    testing::FakeWindowList windows_;
    testing::FakeShortcutReader shortcuts_;
    testing::FakeStarter starter_;
    testing::PlainFileSystem files_;
    // Keep this last. Members are initialised in the order they are declared, and the ports are
    // built from the fakes above. Tests change those fakes afterwards and expect the next click to
    // see it.
    LaunchPorts ports_{clock_, processes_, windows_, shortcuts_, starter_, files_, windows_shortcuts()};
};

TEST_F(PinLaunch, ARepeatedClickWithin800MsIsRefusedAndMeasuredFromTheFirst) {
    pin("app", PinKind::app, R"(C:\Tools\app.exe)");
    pin("docs", PinKind::folder, temp_.path().string());
    EXPECT_EQ(click("app"), (LaunchOutcome{"launched", std::nullopt}));
    clock_.advance(100ms);
    EXPECT_EQ(click("docs"), (LaunchOutcome{"opened", std::nullopt}));  // another pin is not held back
    clock_.advance(400ms);
    // 500 ms after the first click. A refused click still reports an action, chosen by the kind of
    // pin: "focused" for an app and "opened" for a folder.
    EXPECT_EQ(click("app"), (LaunchOutcome{"focused", "debounced"}));
    EXPECT_EQ(click("docs"), (LaunchOutcome{"opened", "debounced"}));
    clock_.advance(299ms);
    EXPECT_EQ(click("app"), (LaunchOutcome{"focused", "debounced"}));  // 799 ms after the first
    clock_.advance(1ms);
    // The refused clicks at 500 and 799 ms did not restart the wait. Had they done so, this click
    // would come only 1 ms after the last one and be refused.
    EXPECT_EQ(click("app"), (LaunchOutcome{"launched", std::nullopt}));  // 800 ms: accepted
    // The accepted clicks are app at 0 ms, docs at 100 ms and app at 800 ms.
    EXPECT_EQ(starter_.starts.size(), 3u);
    // docs was accepted at 100 ms, so now, at 800 ms, only 700 ms have passed for it.
    EXPECT_EQ(render_launch_outcome(click("docs")), R"({"action":"opened","error":"debounced"})");
}

TEST_F(PinLaunch, AnInstantFromTheFutureCountsAsTooRecent) {
    pin("app", PinKind::app, R"(C:\Tools\app.exe)");
    // This records a click 5 seconds ahead of the clock. The elapsed time then comes out negative
    // and must count as too short, not as long past.
    ASSERT_TRUE(debounce_.accept("app", clock_.now() + 5s));
    EXPECT_EQ(click("app"), (LaunchOutcome{"focused", "debounced"}));
    EXPECT_TRUE(starter_.starts.empty());
}

TEST_F(PinLaunch, AnUnknownIdIsReportedAndNotRemembered) {
    pin("app", PinKind::app, R"(C:\Tools\app.exe)");
    // Ids are compared with their letter case, so APP does not find app. The action reads
    // "launched" although nothing was started.
    EXPECT_EQ(click("APP"), (LaunchOutcome{"launched", "Pin not found: APP"}));
    // accept() returns false for an id recorded at this same instant, so true shows that the click
    // left no trace. The call itself then records the id.
    EXPECT_TRUE(debounce_.accept("APP", clock_.now())) << "nothing was recorded for it";
    EXPECT_EQ(render_launch_outcome(click("x")), R"({"action":"launched","error":"Pin not found: x"})");
}

TEST_F(PinLaunch, AFailedStartIsRememberedAndReportedInTheOutcome) {
    pin("app", PinKind::app, R"(C:\Gone\app.exe)", "-v");
    starter_.spawn_error = "The system cannot find the file specified. (os error 2)";
    EXPECT_EQ(click("app"),
              (LaunchOutcome{
                  "launched",
                  R"(Could not launch C:\Gone\app.exe: The system cannot find the file specified. (os error 2))"}));
    // The click is recorded even though the start failed, so an immediate second try is held back
    // like any other.
    EXPECT_FALSE(debounce_.accept("app", clock_.now())) << "the failed click was recorded";
    EXPECT_EQ(starter_.starts, (std::vector<Start>{{"spawn", R"(C:\Gone\app.exe)", {}, {"-v"}, R"(C:\Gone)"}}));
}

// A process may have no readable path. The expected handle is 100 plus the pid, so 110 means that
// the window of process 10 came forward.
struct MatchCase {
    const char* why;
    const char* target;
    std::vector<RunningProcess> running;
    std::optional<WindowHandle> focused;  // nothing: the target is started
};

TEST_F(PinLaunch, WhichRunningProgramIsThePinnedOne) {
    // Paths are compared without regard to letter case, slash direction, or quotes and blanks
    // around them. The file name alone is enough only when the pinned target lies in the system
    // folder or in WindowsApps, and a full match wins over it even when it comes later in the
    // list. Process 1 is the dock itself and is passed over although its path matches.
    const MatchCase cases[] = {
        {"case and slashes", "C:/Program Files/App/App.exe", {{10, R"(c:\program files\app\app.exe)"}}, 110},
        {"quotes and spaces", R"( "C:\Tools\app.exe" )", {{10, R"(C:\Tools\app.exe)"}}, 110},
        {"same name elsewhere", R"(D:\Tools\notepad.exe)", {{10, R"(C:\Other\notepad.exe)"}}, std::nullopt},
        {"system folder by name", R"(C:\WINDOWS\System32\notepad.exe)", {{10, R"(D:\Other\NOTEPAD.EXE)"}}, 110},
        {"store folder by name", R"(C:/Program Files/WindowsApps/Pkg/calc.exe)", {{20, R"(C:\Pkg2\Calc.exe)"}}, 120},
        {"exact beats name",
         R"(C:\Windows\System32\notepad.exe)",
         {{20, R"(C:\Other\notepad.exe)"}, {30, R"(c:\windows\system32\notepad.exe)"}},
         130},
        {"our own process", R"(C:\Ostavel\ostavel.exe)", {{1, R"(C:\Ostavel\ostavel.exe)"}}, std::nullopt},
        {"unreadable path", R"(C:\Tools\app.exe)", {{10, std::nullopt}}, std::nullopt},
        {"not running", R"(C:\Tools\app.exe)", {{10, R"(C:\Tools\app2.exe)"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        // All cases share one fixture, so what the previous case started or brought forward has to
        // be cleared first.
        starter_.starts.clear();
        windows_.brought.clear();
        processes_.processes = c.running;
        windows_.windows.clear();
        // Every pid used in the table gets a window, whether or not it runs in this case. A wrong
        // choice then shows up as a wrong handle instead of as a missing window.
        for (std::uint32_t pid : {1u, 10u, 20u, 30u}) window(100 + pid, pid);
        Pin p{"id", "label", PinKind::app, c.target, std::nullopt};
        // Calling launch_pin directly leaves out the debounce, which would otherwise refuse every
        // case after the first, since they all use the same id.
        LaunchOutcome outcome = launch_pin(ports_, p);
        if (c.focused) {
            EXPECT_EQ(outcome, (LaunchOutcome{"focused", std::nullopt})) << c.why;
            EXPECT_EQ(windows_.brought, std::vector<WindowHandle>{*c.focused}) << c.why;
            EXPECT_TRUE(starter_.starts.empty()) << c.why;
        } else {
            EXPECT_EQ(outcome, (LaunchOutcome{"launched", std::nullopt})) << c.why;
            EXPECT_TRUE(windows_.brought.empty()) << c.why;
            EXPECT_EQ(starter_.starts.size(), 1u) << c.why;
        }
    }
}

// The dock marks running apps with what a click would focus, for every pin from one snapshot.
TEST_F(PinLaunch, RunningPinsFollowTheClicksRuleFromOneSnapshot) {
    // Only Mail.lnk can be resolved. Gone.lnk has no entry, so its pin has no program to look for
    // and is not reported as running.
    shortcuts_.targets[R"(C:\Start\Mail.lnk)"] = R"(C:\Mail\mail.exe)";
    run(1, R"(C:\Ostavel\ostavel.exe)");
    run(10, R"(c:\tools\APP.exe)");
    run(20, R"(D:\Other\NOTEPAD.EXE)");
    run(30, R"(C:\Mail\mail.exe)");
    processes_.processes.push_back({40, std::nullopt});  // a path that cannot be read matches nothing
    const std::vector<Pin> pins = {
        {"exact", "App", PinKind::app, "C:/Tools/app.exe", std::nullopt},
        {"system-by-name", "Notepad", PinKind::app, R"(C:\Windows\System32\notepad.exe)", std::nullopt},
        {"name-elsewhere", "Notepad", PinKind::app, R"(D:\Tools\notepad.exe)", std::nullopt},
        {"shortcut", "Mail", PinKind::app, R"(C:\Start\Mail.lnk)", std::nullopt},
        {"unreadable-shortcut", "Gone", PinKind::app, R"(C:\Start\Gone.lnk)", std::nullopt},
        {"ourselves", "Ostavel", PinKind::app, R"(C:\Ostavel\ostavel.exe)", std::nullopt},
        {"stopped", "Stopped", PinKind::app, R"(C:\Tools\stopped.exe)", std::nullopt},
        {"file-of-a-running-program", "app.exe", PinKind::file, R"(C:\Tools\app.exe)", std::nullopt},
    };
    // Shortcuts are resolved to programs first, and only then are all pins compared with a single
    // walk of the process list. The ids come back in the order of the pins.
    EXPECT_EQ(running_pins(processes_, resolve_pinned_programs(shortcuts_, windows_shortcuts(), pins)),
              (std::vector<std::string>{"exact", "system-by-name", "shortcut"}));
    EXPECT_EQ(processes_.snapshots, 1);

    // Folders and files never run: without an app pin the process list is not walked at all.
    EXPECT_TRUE(running_pins(processes_, resolve_pinned_programs(shortcuts_, windows_shortcuts(), {pins.back()})).empty());
    EXPECT_EQ(processes_.snapshots, 1);
    // The ids form a compact JSON array, and a quote inside an id is escaped.
    EXPECT_EQ(render_pin_ids({"a", "q\"x"}), R"(["a","q\"x"])");
}

TEST_F(PinLaunch, ARunningProgramWithOnlyHiddenWindowsIsStartedAgain) {
    run(10, R"(C:\Tray\tray.exe)");
    window(1, 10, false);
    // Handle 2 is hidden, untitled and minimised. The program does match, but with no visible
    // window to bring forward the click falls through to a new start.
    window(2, 10, false, false, true);
    EXPECT_EQ(launch_pin(ports_, {"id", "Tray", PinKind::app, R"(C:\Tray\tray.exe)", std::nullopt}),
              (LaunchOutcome{"launched", std::nullopt}));
    EXPECT_TRUE(windows_.brought.empty());
}

TEST(PickWindow, TitleCountsTwiceNotMinimisedOnceFirstInZOrderWinsTies) {
    struct Case {
        const char* why;
        std::vector<TopLevelWindow> windows;  // topmost first
        std::optional<WindowHandle> picked;
    };
    // A title is worth 2 and not being minimised 1, so a titled minimised window scores 2 against
    // 1 for an untitled one on screen. In "best of three" the scores are 0, 2 and 3. A later
    // window must score strictly higher to replace an earlier one, or ties would not go to the
    // topmost. A score of 0 still wins when nothing better is there, so 0 cannot stand for "none
    // found".
    const Case cases[] = {
        {"titled minimised beats untitled shown", {{1, 7, true, false, false, {}}, {2, 7, true, true, true, {}}}, 2},
        {"equal scores: topmost", {{1, 7, true, true, true, {}}, {2, 7, true, true, true, {}}}, 1},
        {"best of three",
         {{1, 7, true, false, true, {}}, {2, 7, true, true, true, {}}, {3, 7, true, true, false, {}}},
         3},
        {"hidden never", {{1, 7, false, true, false, {}}}, std::nullopt},
        {"other programs' windows", {{1, 8, true, true, false, {}}, {2, 7, true, false, true, {}}}, 2},
        {"untitled minimised still qualifies", {{1, 7, true, false, true, {}}}, 1},
        {"no windows", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        testing::FakeWindowList windows;
        windows.windows = c.windows;
        // Pids 7 and 9 belong to the program and 8 to another. 9 has no window in any case, which
        // must not get in the way of 7.
        EXPECT_EQ(pick_window(windows, {7, 9}), c.picked) << c.why;
    }
}

TEST(PickWindow, AWindowOfTheShortcutsClassCountsWhateverProcessShowsIt) {
    struct Case {
        const char* why;
        std::vector<TopLevelWindow> windows;  // topmost first
        std::optional<WindowHandle> picked;
    };
    // One matching class name among several is enough, in any letter case. The class only makes a
    // window a candidate and does not add to its score: in the second case the window of process 8
    // wins with 3 against 1. Hidden windows stay out here as well.
    const Case cases[] = {
        {"class in another letter case", {{1, 8, true, true, false, {"gimp", "Gimp-2.10"}}}, 1},
        {"better score than the process's own",
         {{1, 7, true, false, false, {}}, {2, 8, true, true, false, {"GIMP-2.10"}}},
         2},
        {"other classes", {{1, 8, true, true, false, {"inkscape"}}}, std::nullopt},
        {"hidden never", {{1, 8, false, true, false, {"gimp-2.10"}}}, std::nullopt},
    };
    for (const auto& c : cases) {
        testing::FakeWindowList windows;
        windows.windows = c.windows;
        EXPECT_EQ(pick_window(windows, {7}, {"gimp-2.10"}), c.picked) << c.why;
    }
}

TEST_F(PinLaunch, AShortcutIsRecognisedByItsResolvedProgram) {
    // The ending is in capitals here and must still be recognised as that of a shortcut.
    shortcuts_.targets[R"(C:\Start\Mail.LNK)"] = R"(C:\Mail\mail.exe)";
    Pin mail{"mail", "Mail", PinKind::app, R"(C:\Start\Mail.LNK)", "-compose"};

    EXPECT_EQ(launch_pin(ports_, mail), (LaunchOutcome{"launched", std::nullopt}));
    // The shortcut itself is started, not the program it resolves to, and its args go along as
    // unsplit text.
    EXPECT_EQ(starter_.starts, (std::vector<Start>{{"shortcut", R"(C:\Start\Mail.LNK)", "-compose", {}, {}}}));

    run(10, R"(c:/mail/MAIL.exe)");
    window(5, 10);
    // The running program is found through the resolved path, again without regard to case or
    // slashes. Its window comes forward and the args play no part.
    EXPECT_EQ(launch_pin(ports_, mail), (LaunchOutcome{"focused", std::nullopt}));
    EXPECT_EQ(windows_.brought, std::vector<WindowHandle>{5});
}

TEST_F(PinLaunch, AnUnreadableShortcutIsStartedWithoutLookingForItsProgram) {
    starter_.shortcut_refusal = "ShellExecute code 31";
    EXPECT_EQ(launch_pin(ports_, {"b", "Broken", PinKind::app, R"(C:\Start\Broken.lnk)", std::nullopt}),
              (LaunchOutcome{"launched", R"(Could not open C:\Start\Broken.lnk (ShellExecute code 31))"}));
    // With no resolved program there is nothing to compare, so the process list is not walked. The
    // shortcut is still handed over to be started, and the outcome carries the reason it was
    // refused.
    EXPECT_EQ(processes_.snapshots, 0);
}

TEST_F(PinLaunch, OnLinuxDesktopEntriesAreTheShortcuts) {
    // The fakes are the same as in ports_; only the last entry, which decides what counts as a
    // shortcut, differs.
    LaunchPorts linux_ports{clock_, processes_, windows_, shortcuts_, starter_, files_, freedesktop_shortcuts()};
    shortcuts_.targets["/usr/share/applications/firefox.desktop"] = "/usr/lib/firefox/firefox";
    run(10, "/usr/lib/firefox/firefox");
    window(5, 10);
    EXPECT_EQ(launch_pin(linux_ports, {"f", "Firefox", PinKind::app, "/usr/share/applications/firefox.desktop", {}}),
              (LaunchOutcome{"focused", std::nullopt}));
    // Under these rules a .lnk file is not a shortcut, so its path is treated as a plain
    // executable.
    EXPECT_EQ(launch_pin(linux_ports, {"m", "Mail", PinKind::app, R"(C:\Start\Mail.lnk)", {}}),
              (LaunchOutcome{"launched", std::nullopt}));
    // The first click only brought a window forward, so entry 0 belongs to the second.
    EXPECT_EQ(starter_.starts.at(0).how, "spawn");
}

TEST_F(PinLaunch, FolderAndFilePinsAreOpenedAndTheirArgsIgnored) {
    testing::write_file(temp_ / "report.pdf", "%PDF");
    for (auto [kind, target] : {std::pair{PinKind::folder, temp_.path().string()},
                                std::pair{PinKind::file, (temp_ / "report.pdf").string()}}) {
        starter_.starts.clear();
        // The args are dropped without an error, and the start below shows neither argument text
        // nor words. Both kinds go through the shell, never through spawn.
        EXPECT_EQ(launch_pin(ports_, {"p", "P", kind, target, "--ignored"}), (LaunchOutcome{"opened", std::nullopt}));
        EXPECT_EQ(starter_.starts, (std::vector<Start>{{"shell", target, {}, {}, {}}}));
    }
}

}  // namespace
}  // namespace ostavel
