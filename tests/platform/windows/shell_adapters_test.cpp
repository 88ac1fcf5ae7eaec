// The Windows shell adapters against Wine's (or Windows') real facilities: shortcuts, starting
// programs with their words, the process snapshot, top-level windows, places and the Run key.

#include "built_program.h"
#include "child_process.h"
#include "core/pins/target_path.h"
#include "platform/win32/com_apartment.h"
#include "platform/win32/com_pointer.h"
#include "platform/win32/command_line.h"
#include "platform/win32/known_places.h"
#include "platform/win32/registry_key.h"
#include "platform/win32/run_key_autostart.h"
#include "platform/win32/shell_link.h"
#include "platform/win32/shell_starter.h"
#include "platform/win32/toolhelp_processes.h"
#include "platform/win32/top_level_windows.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"
#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <dwmapi.h>
#include <shellapi.h>
#include <shlobj.h>

#include <array>
#include <chrono>
#include <future>
#include <set>
#include <thread>

namespace ostavel {
namespace {

using namespace std::chrono_literals;

// The full Windows path, since the process snapshot's path is compared with it below.
std::wstring recorder() { return testing::built_program(OSTAVEL_ARGV_RECORDER); }

// Asks up to 100 times with 100 ms in between, so for about ten seconds plus the time the checks
// take. The last call outside the loop catches a condition that came true during the final sleep.
template <class Check>
bool eventually(Check check) {
    for (int i = 0; i < 100; ++i) {
        if (check()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return check();
}

// Builds the shortcut with the shell's own link object and saves it through that object's
// IPersistFile side. A failed ASSERT_ leaves only this helper: the failure is recorded, but the
// calling test goes on.
void write_shortcut(const std::filesystem::path& shortcut, const std::wstring& target) {
    // Declared before the two pointers, so that they are released while the apartment is still
    // there.
    ComApartment apartment;
    ComPointer<IShellLinkW> link;
    ASSERT_TRUE(
        SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.out())));
    ASSERT_TRUE(SUCCEEDED(link->SetPath(target.c_str())));
    ComPointer<IPersistFile> file;
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.out())));
    ASSERT_TRUE(SUCCEEDED(file->Save(shortcut.c_str(), TRUE)));
}

TEST(ShellLinkReader, ReadsBackTheTargetOfAShortcutWithANonAsciiName) {
    testing::TempFolder temp;
    // Wine's shortcuts keep the target in the ANSI code page ("Gỡ bỏ" comes back as "G? b?"), so
    // the name that is not ASCII is the shortcut's own.
    auto program = temp.path() / L"Tools" / L"tool.exe";
    // The target is a file that exists but could not run; resolving the shortcut never starts it.
    testing::write_file(program, "MZ");
    auto shortcut = temp.path() / path_from_text("Zoë's tool.lnk");
    write_shortcut(shortcut, program.native());

    ShellLinkReader reader;
    auto target = reader.resolve_shortcut(path_text(shortcut));
    ASSERT_TRUE(target.has_value());
    // Windows paths ignore case, so a drive letter or folder spelled in another case is still the
    // same target.
    EXPECT_TRUE(equals_ignoring_ascii_case(*target, path_text(program))) << *target;

    // A file that is no shortcut and a file that is not there both give an empty answer.
    testing::write_file(temp / "broken.lnk", "not a shortcut");
    EXPECT_EQ(reader.resolve_shortcut(path_text(temp / "broken.lnk")), std::nullopt);
    EXPECT_EQ(reader.resolve_shortcut(path_text(temp / "missing.lnk")), std::nullopt);
}

TEST(CommandLine, CommandLineToArgvWGivesBackTheWords) {
    const std::vector<std::wstring> cases[] = {
        {L"--profile", L"Work Space", L"-v"},
        {L""},
        {LR"(C:\Program Files\)", LR"(a\"b)", LR"(\\server\share\)", L"\"", L"\\\\\""},
        {L"tab\there", L"new\nline", L"Zoë", L"Gỡ bỏ"},
    };
    for (const auto& words : cases) {
        std::wstring line = command_line(LR"(C:\Tools\app.exe)", words);
        int count = 0;
        LPWSTR* parsed = CommandLineToArgvW(line.c_str(), &count);
        ASSERT_NE(parsed, nullptr);
        // Copies the words from index 1 on, as index 0 is the program. The copy has to come before
        // LocalFree, which releases the array and its strings in one block.
        std::vector<std::wstring> back(parsed + 1, parsed + count);
        EXPECT_EQ(std::wstring(parsed[0]), LR"(C:\Tools\app.exe)");
        LocalFree(parsed);
        EXPECT_EQ(back, words) << narrow(line);
    }
}

// Programs started by these tests inherit OSTAVEL_RECORD, and the recorder writes to that file
// what really reached it. The members build on each other in this order: the record's path needs
// the temporary folder, and the variable needs the path.
class StarterTest : public ::testing::Test {
protected:
    // The recorder's lines: its working folder, then its words.
    std::optional<std::vector<std::string>> recorded() {
        // The recorder writes under another name and renames the file when it is complete, so once
        // this name exists the whole text can be read.
        if (!eventually([&] { return std::filesystem::exists(record_); })) return std::nullopt;
        std::vector<std::string> lines;
        std::string text = testing::read_file(record_);
        // Takes the text before each line feed and keeps empty lines: "a\n\nb\n" gives "a", "" and
        // "b". A word that itself held a line feed would come back as two, so the tests here use
        // none.
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }

    testing::TempFolder temp_;
    std::filesystem::path record_ = temp_ / "record.txt";
    testing::ScopedEnvironment record_env_{L"OSTAVEL_RECORD", record_.native()};
    ShellStarter starter_;
};

TEST_F(StarterTest, SpawnHandsOverTheWordsExactlyInTheWorkingFolder) {
    auto folder = temp_.path() / path_from_text("Gỡ bỏ");
    std::filesystem::create_directories(folder);
    // Each word tests something different: a space, a backslash before the closing quote, quotes
    // within a word and a letter outside ASCII.
    std::vector<std::string> words{"--profile", "Work Space", R"(C:\Program Files\)", R"(say "hi")", "Zoë"};
    ASSERT_TRUE(starter_.spawn(narrow(recorder()), words, path_text(folder)).ok());
    auto lines = recorded();
    ASSERT_TRUE(lines.has_value());
    // front() and begin() + 1 below need at least one line.
    ASSERT_FALSE(lines->empty());
    EXPECT_TRUE(equals_ignoring_ascii_case(lines->front(), path_text(folder))) << lines->front();
    EXPECT_EQ(std::vector<std::string>(lines->begin() + 1, lines->end()), words);
}

TEST_F(StarterTest, TheShellsRouteHandsOverTheSameWordsAndFolder) {
    // The route of programs that need administrator rights; a program without that need starts
    // without a consent prompt, so the words can be checked here.
    auto folder = temp_.path() / path_from_text("Gỡ bỏ");
    std::filesystem::create_directories(folder);
    // The empty word must arrive as an empty line of its own; without quotes around nothing it
    // would vanish from the command line.
    std::vector<std::string> words{"--profile", "Work Space", R"(C:\Program Files\)", R"(say "hi")", "", "Zoë"};
    ASSERT_TRUE(spawn_through_shell(narrow(recorder()), words, path_text(folder)).ok());
    auto lines = recorded();
    ASSERT_TRUE(lines.has_value());
    ASSERT_FALSE(lines->empty());
    EXPECT_TRUE(equals_ignoring_ascii_case(lines->front(), path_text(folder))) << lines->front();
    EXPECT_EQ(std::vector<std::string>(lines->begin() + 1, lines->end()), words);
}

// The running explorer.exe processes.
std::set<std::uint32_t> explorers() {
    std::set<std::uint32_t> found;
    auto snapshot = ToolhelpProcessList().snapshot();
    // A failed snapshot looks the same to the caller as no explorer running.
    if (!snapshot.ok()) return found;
    for (const auto& process : snapshot.value()) {
        const std::string suffix = "\\explorer.exe";
        // The backslash in the suffix ties the match to the whole file name:
        // C:\Windows\explorer.exe counts, C:\Tools\myexplorer.exe does not. The size is checked
        // first because the subtraction in substr would otherwise wrap around for a short path.
        if (process.executable && process.executable->size() > suffix.size() &&
            equals_ignoring_ascii_case(process.executable->substr(process.executable->size() - suffix.size()), suffix)) {
            found.insert(process.pid);
        }
    }
    return found;
}

TEST_F(StarterTest, OpeningAFolderLeavesTheCallersThreadOutsideAnyApartment) {
    // Taken before the folder is opened, so that explorers already running are told apart from the
    // new one and left alone.
    auto before = explorers();
    Status opened;
    HRESULT entered_after = E_FAIL;
    // A thread that has never touched COM, as the pool's are.
    std::thread([&] {
        opened = starter_.open_with_shell(path_text(temp_.path()));
        // Entering an apartment tells what the thread was in before: S_FALSE would mean it was
        // already in the multithreaded one. Any success, S_FALSE included, has to be matched by a
        // CoUninitialize.
        entered_after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(entered_after)) CoUninitialize();
    }).join();
    ASSERT_TRUE(opened.ok()) << opened.error();
    // S_OK: the thread was in no apartment; RPC_E_CHANGED_MODE would be one left behind.
    EXPECT_EQ(entered_after, S_OK);

    // Wine shows the folder in an explorer process of its own, which would hold the test runner's
    // output open: it is ended. (Windows' shell shows it in the explorer already running.)
    std::set<std::uint32_t> started;
    // The result is not used. Where no new explorer appears, this waits its full time and the loop
    // below has nothing to end.
    eventually([&] {
        for (auto pid : explorers()) {
            if (!before.contains(pid)) started.insert(pid);
        }
        return !started.empty();
    });
    for (auto pid : started) {
        // Ending the process needs PROCESS_TERMINATE and waiting for it needs SYNCHRONIZE. A
        // process that has already gone yields no handle and is skipped.
        UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
        if (process && TerminateProcess(process.get(), 0)) WaitForSingleObject(process.get(), 10000);
    }
}

TEST_F(StarterTest, FailuresCarryTheSystemsTexts) {
    auto missing = path_text(temp_ / "missing.exe");
    auto spawned = starter_.spawn(missing, {}, std::nullopt);
    ASSERT_FALSE(spawned.ok());
    // Error 2 is the system's "file not found". Only the end is compared, because the wording
    // before it depends on the system's language.
    EXPECT_TRUE(spawned.error().ends_with(" (os error 2)")) << spawned.error();

    // ShellExecute's own code for a file it cannot find (SE_ERR_FNF).
    auto started = starter_.start_shortcut(path_text(temp_ / "missing.lnk"), std::nullopt);
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error(), "ShellExecute code 2");
}

TEST_F(StarterTest, AShortcutIsStartedThroughTheShellWithItsArgumentsUnsplit) {
    auto shortcut = temp_ / "recorder.lnk";
    write_shortcut(shortcut, recorder());
    // The arguments go over as one string, and splitting it is left to the started program: one
    // "two three" becomes two words there.
    ASSERT_TRUE(starter_.start_shortcut(path_text(shortcut), R"(one "two three")").ok());
    auto lines = recorded();
    ASSERT_TRUE(lines.has_value());
    // The first line, the working folder, is passed over, since the shortcut was written without
    // one.
    EXPECT_EQ(std::vector<std::string>(lines->begin() + 1, lines->end()),
              (std::vector<std::string>{"one", "two three"}));
}

TEST(ToolhelpProcessList, FindsAChildByItsFullPath) {
    // Set before the child starts, as a process gets its environment at creation. The 30 seconds
    // keep the recorder alive through the snapshot; the child's destructor ends it sooner.
    testing::ScopedEnvironment linger(L"OSTAVEL_LINGER_MS", L"30000");
    testing::ChildProcess child(recorder());
    ASSERT_NE(child.pid(), 0u);
    ToolhelpProcessList processes;
    auto snapshot = processes.snapshot();
    ASSERT_TRUE(snapshot.ok()) << snapshot.error();
    auto found = std::find_if(snapshot.value().begin(), snapshot.value().end(),
                              [&](const RunningProcess& p) { return p.pid == child.pid(); });
    ASSERT_NE(found, snapshot.value().end());
    ASSERT_TRUE(found->executable.has_value());
    EXPECT_TRUE(equals_ignoring_ascii_case(*found->executable, narrow(recorder()))) << *found->executable;
    EXPECT_EQ(processes.own_pid(), GetCurrentProcessId());
}

TEST(TopLevelWindows, FindsTheTestWindowMinimisesItAndBringsItBack) {
    testing::ChildProcess child(testing::built_program(OSTAVEL_TEST_WINDOW));
    ASSERT_NE(child.pid(), 0u);
    TopLevelWindows windows;
    // Looks the window up anew on each call, because the answer describes one moment: a copy kept
    // from before would never change its minimised state.
    auto window_of_child = [&]() -> std::optional<TopLevelWindow> {
        for (const auto& window : windows.top_level_windows()) {
            if (window.owner_pid == child.pid() && window.visible && window.has_title) return window;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(eventually([&] { return window_of_child().has_value(); }));
    WindowHandle handle = window_of_child()->handle;
    HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));

    ShowWindow(hwnd, SW_MINIMIZE);
    // The dereference relies on a minimised window still counting as visible and titled, so that
    // the lookup goes on finding it.
    ASSERT_TRUE(eventually([&] { return window_of_child()->minimised; }));

    windows.bring_to_front(handle);
    EXPECT_TRUE(eventually([&] { return !window_of_child()->minimised; }));
    EXPECT_TRUE(eventually([&] { return GetForegroundWindow() == hwnd; }));
    // The attachment to the foreground thread was undone.
    EXPECT_FALSE(AttachThreadInput(GetCurrentThreadId(), GetWindowThreadProcessId(hwnd, nullptr), FALSE));
}

// The titled window of the test window program `pid`, once it is there, visible or not.
std::optional<TopLevelWindow> titled_window_of(DWORD pid) {
    std::optional<TopLevelWindow> found;
    eventually([&] {
        for (const auto& window : TopLevelWindows().top_level_windows()) {
            // The search goes on after a match, so of several titled windows the last one listed
            // is returned; with none in time the result stays empty.
            if (window.owner_pid == pid && window.has_title) found = window;
        }
        return found.has_value();
    });
    return found;
}

TEST(TopLevelWindows, BringingAHungProgramsWindowForwardDoesNotWaitForIt) {
    testing::ChildProcess child(testing::built_program(OSTAVEL_TEST_WINDOW), {L"--hang"});
    ASSERT_NE(child.pid(), 0u);
    auto window = titled_window_of(child.pid());
    ASSERT_TRUE(window.has_value());
    // The call runs on a thread of its own and reports through this promise, so a call that gets
    // stuck shows as a missed deadline and does not freeze the test. The thread owns the handle's
    // copy and the promise, and refers to nothing of the test's that could be gone before it.
    std::promise<void> brought;
    auto returned = brought.get_future();
    // Detached: should it hang, it is freed when the child is ended at the test's end.
    std::thread([handle = window->handle, brought = std::move(brought)]() mutable {
        TopLevelWindows().bring_to_front(handle);
        brought.set_value();
    }).detach();
    // A promise's future, unlike one from std::async, does not block when it is destroyed, so the
    // test can end after a timeout.
    EXPECT_EQ(returned.wait_for(8s), std::future_status::ready);
}

TEST(TopLevelWindows, ACloakedWindowIsNotVisible) {
    testing::ChildProcess child(testing::built_program(OSTAVEL_TEST_WINDOW), {L"--cloak"});
    ASSERT_NE(child.pid(), 0u);
    auto window = titled_window_of(child.pid());
    ASSERT_TRUE(window.has_value());
    HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window->handle));
    DWORD cloak = 0;
    // A failed query and a cloak of 0 both mean that --cloak had no effect here, which leaves
    // nothing to check.
    if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_CLOAKED, &cloak, sizeof cloak)) || cloak == 0) {
        GTEST_SKIP() << "this system does not cloak windows (Wine has no desktop window manager)";
    }
    // Cloaking does not touch the window's visible style, so IsWindowVisible alone would take this
    // window for one the user can see.
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_FALSE(window->visible);
}

TEST(KnownPlaces, StartMenuRootsDrivesAndKnownFolders) {
    KnownPlaces places;
    auto roots = places.app_shortcut_roots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_TRUE(roots[0].ends_with(R"(\Start Menu\Programs)")) << roots[0];
    EXPECT_TRUE(roots[1].ends_with(R"(\Start Menu\Programs)")) << roots[1];
    // Both roots end alike, so this is what shows that one folder was not given twice.
    EXPECT_NE(roots[0], roots[1]);

    auto volumes = places.volumes();
    EXPECT_NE(std::find(volumes.begin(), volumes.end(), ScanEntry{"C:", "C:\\"}), volumes.end());

    auto desktop = places.known_folder(KnownFolder::desktop);
    ASSERT_TRUE(desktop.has_value());
    EXPECT_TRUE(desktop->ends_with(R"(\Desktop)")) << *desktop;
}

TEST(DriveEntries, LettersOfTheMaskFromAToZ) {
    EXPECT_EQ(drive_entries(0), std::vector<ScanEntry>{});
    // Bit n stands for the nth letter after A: bit 2 is C:, bit 3 is D: and bit 25 is Z:. Bits 26
    // and 31 lie beyond the alphabet and must add no entry.
    EXPECT_EQ(drive_entries((1u << 2) | (1u << 3) | (1u << 25) | (1u << 26) | (1u << 31)),
              (std::vector<ScanEntry>{{"C:", "C:\\"}, {"D:", "D:\\"}, {"Z:", "Z:\\"}}));
    EXPECT_EQ(drive_entries(1).front(), (ScanEntry{"A:", "A:\\"}));
}

// Works on the current user's real registry. The command is a value under kRunKey, and a value of
// the same name under kStartupApprovedKey can switch it off. The helpers read and write both
// directly, so the tests see what facility_ did without asking it.
class RunKeyTest : public ::testing::Test {
protected:
    // A name of the tests' own, so that a run on a real desktop leaves its "Ostavel" alone.
    static constexpr wchar_t kName[] = L"Ostavel test";

    void SetUp() override {
        RegistryKey approval;
        // Opens the key, or makes it where the system has none yet.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kStartupApprovedKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  approval.out(), nullptr),
                  ERROR_SUCCESS);
        // Clears what an interrupted earlier run may have left, so that each test starts with
        // neither value.
        TearDown();
    }
    void TearDown() override {
        // The results are ignored, since a value that is already gone is just as good.
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kName);
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kStartupApprovedKey, kName);
    }
    std::optional<std::wstring> run_value() {
        std::array<wchar_t, 1024> data{};
        // Goes in as the buffer's size in bytes, 2048, not as a count of characters.
        DWORD size = sizeof data;
        if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kName, RRF_RT_REG_SZ, nullptr, data.data(), &size) !=
            ERROR_SUCCESS) {
            return std::nullopt;
        }
        // RegGetValueW makes sure that a string ends in a null, so the text can be taken up to
        // there.
        return std::wstring(data.data());
    }
    std::vector<BYTE> approval_value() {
        std::array<BYTE, 64> data{};
        DWORD size = sizeof data;
        if (RegGetValueW(HKEY_CURRENT_USER, kStartupApprovedKey, kName, RRF_RT_REG_BINARY, nullptr, data.data(),
                         &size) != ERROR_SUCCESS) {
            return {};
        }
        // By now size holds the number of bytes stored, so the unused rest of the buffer is left
        // out. A value that is absent and one that is empty both come back as an empty vector.
        return {data.begin(), data.begin() + size};
    }
    void set_approval(std::vector<BYTE> data) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kStartupApprovedKey, kName, REG_BINARY, data.data(),
                        static_cast<DWORD>(data.size()));
    }

    // The path has a space in it, so the quotes in the run value matter.
    RunKeyAutostart facility_{R"(C:\Program Files\Ostavel\ostavel.exe)", narrow(kName)};
};

TEST_F(RunKeyTest, EnableWritesTheQuotedPathAndTheApprovalDisableRemovesTheRunValue) {
    ASSERT_TRUE(facility_.is_enabled().ok());
    EXPECT_FALSE(facility_.is_enabled().value());

    ASSERT_TRUE(facility_.enable().ok());
    EXPECT_EQ(run_value(), LR"("C:\Program Files\Ostavel\ostavel.exe" )");
    EXPECT_EQ(approval_value(), (std::vector<BYTE>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(facility_.is_enabled().value());

    ASSERT_TRUE(facility_.disable().ok());
    EXPECT_EQ(run_value(), std::nullopt);
    // Disabling removes the command but leaves twelve bytes of approval behind, so the approval
    // alone must not count as enabled.
    EXPECT_EQ(approval_value().size(), 12u);
    EXPECT_FALSE(facility_.is_enabled().value());

    // With the run value gone, a second disable reports the system's "file not found" and not
    // success.
    auto again = facility_.disable();
    ASSERT_FALSE(again.ok());
    EXPECT_TRUE(again.error().ends_with(" (os error 2)")) << again.error();
}

TEST_F(RunKeyTest, TheStartupManagersMarkDecidesAndEnablingClearsIt) {
    // The run value is written once and stays for all the cases, so the mark alone changes the
    // answer.
    ASSERT_TRUE(facility_.enable().ok());
    // Each case pairs the stored bytes with the answer expected of is_enabled(). A mark of four
    // bytes is judged as the full twelve are, and an empty one leaves the entry enabled.
    const std::pair<std::vector<BYTE>, bool> cases[] = {
        {{3, 0, 0, 0, 0x5a, 0x1c, 0x22, 0x7f, 0x10, 0x90, 0xd9, 0x01}, false},
        {{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        // Disabled without a time, as scripts write it; enabled with an old time left behind.
        {{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {{2, 0, 0, 0, 0x5a, 0x1c, 0x22, 0x7f, 0x10, 0x90, 0xd9, 0x01}, true},
        // The other pair some entries carry.
        {{6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {{7, 0, 0, 0, 0x71, 0xc9, 0x33, 0xae, 0x16, 0xd9, 0xd1, 0x01}, false},
        {{3, 0, 0, 0}, false},
        {{}, true},
    };
    for (const auto& [data, enabled] : cases) {
        set_approval(data);
        EXPECT_EQ(facility_.is_enabled().value(), enabled) << data.size();
    }
    // Starts from a mark that disables the entry, so that enable() has something to overwrite.
    set_approval(cases[0].first);
    ASSERT_TRUE(facility_.enable().ok());
    EXPECT_TRUE(facility_.is_enabled().value());
}

TEST(AutostartCommand, ThePathIsQuotedSoASpaceCannotSplitIt) {
    // The space after the closing quote stays even when no words follow it, and the tests that
    // compare the run value count on it.
    EXPECT_EQ(autostart_command(R"(C:\Program Files\Ostavel\ostavel.exe)", {}),
              R"("C:\Program Files\Ostavel\ostavel.exe" )");
    EXPECT_EQ(autostart_command(R"(C:\Zoë\ostavel.exe)", {"--hidden", "-v"}), R"("C:\Zoë\ostavel.exe" --hidden -v)");
}

}  // namespace
}  // namespace ostavel
