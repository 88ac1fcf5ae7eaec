// The data folder and the atomic replace on Windows: Win32 texts for every failure, and names
// that are not ASCII.

#include "core/pins/pin_store.h"
#include "core/pins/target_path.h"
#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_file_system.h"
#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <future>
#include <thread>

namespace ostavel {
namespace {

// Runs Win32FileSystem against real files and compares its failures with the text os_error_text
// gives for the expected Win32 code. GoogleTest builds a new fixture object for each test, so
// tests share neither the folder nor the file system object. Where a test holds a handle or a lock
// while a second thread runs, the release comes before the join, and the join before any assertion
// that can leave the test. under_wine looks for an export that Wine's ntdll has and the Windows
// one lacks, for the one test that branches on it.
bool under_wine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

class Win32FileSystemTest : public ::testing::Test {
protected:
    testing::TempFolder temp_;
    // Built without a patience argument; the test that measures how long a lock is waited for
    // makes its own object with a short one.
    Win32FileSystem files_;
};

TEST_F(Win32FileSystemTest, DataFolderUnderAppDataIsCreatedAndKeepsNonAsciiNames) {
    // Code page 1252 has ë but neither ỡ nor ỏ, so a path converted through that code page would
    // come out damaged. The folders are only named here, so data_folder has to make the missing
    // parents too.
    auto roaming = temp_.path() / path_from_text("Zoë") / path_from_text("Gỡ bỏ");
    testing::ScopedEnvironment appdata(L"APPDATA", roaming.native());
    auto folder = files_.data_folder();
    EXPECT_EQ(path_text(folder), path_text(roaming / "ostavel"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    auto pins = data_paths(folder).pins;
    // No pins.json exists yet, so this is a replace that has to create its target.
    ASSERT_TRUE(files_.replace_file(pins, "[]").ok());
    EXPECT_EQ(testing::read_file(pins), "[]");
    // The text form of the path is UTF-8, as the page and the pins file see it.
    EXPECT_NE(path_text(pins).find("Gỡ bỏ\\ostavel\\pins.json"), std::string::npos) << path_text(pins);
}

TEST_F(Win32FileSystemTest, ReplaceLeavesOnlyTheTargetAndCreatesMissingFolders) {
    // Neither a nor b exists, so the first replace has to make both folders; the second one meets
    // an existing file.
    auto target = temp_ / "a" / "b" / "pins.json";
    ASSERT_TRUE(files_.replace_file(target, "old").ok());
    ASSERT_TRUE(files_.replace_file(target, "new").ok());
    EXPECT_EQ(testing::read_file(target), "new");
    // A working file left beside the target would appear here as a second name and fail the
    // comparison.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
        names.push_back(path_text(entry.path().filename()));
    }
    EXPECT_EQ(names, std::vector<std::string>{"pins.json"});
}

TEST_F(Win32FileSystemTest, FailuresAnswerTheWin32TextAndKeepTheTarget) {
    // A file where the folder should be: the folder cannot be made.
    testing::write_file(temp_ / "blocker", "x");
    // The expected code is the one CreateDirectoryW gives when a file already has the folder's
    // name.
    auto under_file = files_.replace_file(temp_ / "blocker" / "pins.json", "[]");
    ASSERT_FALSE(under_file.ok());
    EXPECT_EQ(under_file.error(), os_error_text(ERROR_ALREADY_EXISTS));

    // A folder in the target's place: the move onto it is refused, and the folder stays.
    std::filesystem::create_directories(temp_ / "pins.json");
    auto onto_folder = files_.replace_file(temp_ / "pins.json", "[]");
    ASSERT_FALSE(onto_folder.ok());
    // Either code is accepted, so only the end of the text is compared: " (os error 5)" or " (os
    // error 183)".
    EXPECT_TRUE(onto_folder.error().ends_with(" (os error " + std::to_string(ERROR_ACCESS_DENIED) + ")") ||
                onto_folder.error().ends_with(" (os error " + std::to_string(ERROR_ALREADY_EXISTS) + ")"))
        << onto_folder.error();
    EXPECT_TRUE(std::filesystem::is_directory(temp_ / "pins.json"));

    // A drive that does not exist.
    DWORD drives = GetLogicalDrives();
    // Bit 0 of the mask is drive A and bit 25 is Z. The walk goes down from Z past letters in use:
    // with Z and Y taken it stops at X.
    char missing = 'Z';
    while (missing > 'D' && (drives & (1u << (missing - 'A'))) != 0) --missing;
    std::string folder = std::string(1, missing) + ":\\ostavel";
    auto no_drive = files_.replace_file(path_from_text(folder + "\\pins.json"), "[]");
    ASSERT_FALSE(no_drive.ok());
    // The system's own code and message (Windows says 3, Wine 2), never the C runtime's errno.
    ASSERT_FALSE(CreateDirectoryW(path_from_text(folder).c_str(), nullptr));
    // GetLastError still holds the code of the probe above, so no other system call may be put
    // between the two. The text under test was stored earlier and is not affected by the probe.
    EXPECT_EQ(no_drive.error(), os_error_text(GetLastError()));
}

TEST_F(Win32FileSystemTest, ReadOnlyTarget) {
    auto target = temp_ / "settings.json";
    testing::write_file(target, "old");
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    auto replaced = files_.replace_file(target, "new");
    // Done before any assertion can leave the test, because Windows refuses to delete a read-only
    // file and the temporary folder could then not be emptied.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (under_wine()) {
        // Wine lets the move replace a read-only file, unlike Windows; the contents are whole.
        EXPECT_TRUE(replaced.ok()) << replaced.error();
        EXPECT_EQ(testing::read_file(target), "new");
    } else {
        ASSERT_FALSE(replaced.ok());
        EXPECT_EQ(replaced.error(), os_error_text(ERROR_ACCESS_DENIED));
        EXPECT_EQ(testing::read_file(target), "old");
    }
}

TEST_F(Win32FileSystemTest, CopyNeverOverwritesAndReportsAMissingSource) {
    testing::write_file(temp_ / "pins.json", "broken");
    auto copied = files_.copy_to_new_file(temp_ / "pins.json", temp_ / "pins.json.corrupt-1");
    ASSERT_TRUE(copied.ok());
    // The value tells whether a new file was made: true here, false below, where the destination
    // already exists. Neither case is an error.
    EXPECT_TRUE(copied.value());
    // The source changes between the two copies, so an overwrite would show up as "other" in the
    // destination.
    testing::write_file(temp_ / "pins.json", "other");
    auto again = files_.copy_to_new_file(temp_ / "pins.json", temp_ / "pins.json.corrupt-1");
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.value());
    EXPECT_EQ(testing::read_file(temp_ / "pins.json.corrupt-1"), "broken");

    auto missing = files_.copy_to_new_file(temp_ / "gone.json", temp_ / "gone.copy");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), os_error_text(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(std::filesystem::exists(temp_ / "gone.copy"));
}

TEST_F(Win32FileSystemTest, AFailedCopyLeavesAnExistingDestination) {
    testing::write_file(temp_ / "pins.json.corrupt-1", "kept");
    // Both obstacles are present, a missing source and an existing destination. The missing source
    // must be the one reported, and tidying up after the failure must not delete a file that the
    // copy did not make.
    auto missing = files_.copy_to_new_file(temp_ / "gone.json", temp_ / "pins.json.corrupt-1");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), os_error_text(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(testing::read_file(temp_ / "pins.json.corrupt-1"), "kept");
}

// Another program's handle on the target without FILE_SHARE_DELETE, as a virus scanner or a sync
// client holds a file it is reading.
class HeldTarget {
public:
    explicit HeldTarget(const std::filesystem::path& target)
        : handle_(CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    // Checked before each replace, since a failed open would hold nothing and the replace would
    // meet no resistance.
    bool held() const { return static_cast<bool>(handle_); }
    void release() { handle_.reset(); }

private:
    UniqueHandle handle_;
};

TEST_F(Win32FileSystemTest, AReplaceWaitsOutABriefHolderAndGivesUpOnALongOne) {
    auto target = temp_ / "settings.json";
    testing::write_file(target, "old");

    HeldTarget for_ever(target);
    ASSERT_TRUE(for_ever.held());
    // This handle is not released while the call runs, so the call has to give up by itself for
    // the test to go on.
    auto refused = files_.replace_file(target, "new");
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error() == os_error_text(ERROR_ACCESS_DENIED) ||
                refused.error() == os_error_text(ERROR_SHARING_VIOLATION))
        << refused.error();
    for_ever.release();
    EXPECT_EQ(testing::read_file(target), "old");

    // The first handle is closed by now; otherwise it would still block the replace that should
    // succeed.
    HeldTarget briefly(target);
    ASSERT_TRUE(briefly.held());
    // The release comes about 200 ms after the thread starts, so the replace has to keep trying
    // for longer than that.
    std::thread releaser([&] {
        Sleep(200);
        briefly.release();
    });
    auto replaced = files_.replace_file(target, "new");
    // Joined before the assertion: ASSERT_TRUE returns from the test on failure, and destroying a
    // thread that is still joinable ends the whole program.
    releaser.join();
    ASSERT_TRUE(replaced.ok()) << replaced.error();
    EXPECT_EQ(testing::read_file(target), "new");

    // Covers both attempts: neither the refused replace nor the successful one may leave another
    // file in the folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp_.path())) {
        names.push_back(path_text(entry.path().filename()));
    }
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

TEST_F(Win32FileSystemTest, ReachableAnswersTheWin32Text) {
    EXPECT_TRUE(files_.check_reachable(temp_.path()).ok());
    // A missing last name gives code 2, a missing folder on the way to it code 3.
    EXPECT_EQ(files_.check_reachable(temp_ / "gone").error(), os_error_text(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(files_.check_reachable(temp_ / "gone" / "deeper").error(), os_error_text(ERROR_PATH_NOT_FOUND));
}

TEST_F(Win32FileSystemTest, TheLockHoldsOffAnotherHolderUntilReleased) {
    auto target = temp_ / "pins.json";
    auto first = files_.lock_for_change(target);
    ASSERT_TRUE(first.ok()) << first.error();
    // Atomic because this thread reads it while the other one may be writing it.
    std::atomic<bool> second_held{false};
    std::thread other([&] {
        auto second = files_.lock_for_change(target);
        second_held = second.ok();
    });
    Sleep(200);
    EXPECT_FALSE(second_held.load());
    // Resetting the value lets go of the lock. It must happen before the join, since the other
    // thread is waiting for this very lock.
    first.value().reset();
    other.join();
    EXPECT_TRUE(second_held.load());
    // The lock is a file of its own beside the target, and it stays after both holders have let
    // go.
    EXPECT_TRUE(std::filesystem::exists(temp_ / "pins.json.lock"));
}

// Another holder that keeps the lock holds a change up for the patience, no longer.
TEST_F(Win32FileSystemTest, ALockHeldElsewhereIsWaitedForAFewSecondsAtMost) {
    auto target = temp_ / "pins.json";
    auto held = files_.lock_for_change(target);
    ASSERT_TRUE(held.ok()) << held.error();

    Win32FileSystem patient(std::chrono::milliseconds(400));
    // Taken before the thread starts, so the measured time includes the whole wait and cannot fall
    // short of the 400 ms patience.
    auto begun = std::chrono::steady_clock::now();
    // Waited for on a thread of its own, so that a wait without end fails the test instead of
    // hanging it; letting go of the lock ends such a wait.
    std::promise<std::string> outcome;
    std::thread second([&] {
        auto refused = patient.lock_for_change(target);
        // "taken" differs from the expected refusal, so a lock wrongly granted twice fails the
        // comparison below.
        outcome.set_value(refused.ok() ? "taken" : refused.error());
    });
    auto answer = outcome.get_future();
    bool answered = answer.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    auto waited = std::chrono::steady_clock::now() - begun;
    held.value().reset();
    second.join();
    ASSERT_TRUE(answered) << "still waiting for the lock after 3 s";
    EXPECT_EQ(answer.get(), path_text(temp_ / "pins.json.lock") + " is locked by another program");
    EXPECT_GE(waited, std::chrono::milliseconds(400));
}

TEST(OsErrorText, TheSystemMessageWithoutTrailingSpaceAndTheCode) {
    std::string text = os_error_text(ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(text.ends_with(" (os error 2)")) << text;
    EXPECT_GT(text.size(), std::string(" (os error 2)").size());
    // The suffix is 13 characters long, so this index, size minus 14, is the last character of the
    // message itself.
    EXPECT_NE(text[text.size() - std::string(" (os error 2)").size() - 1], ' ');
    // System messages from FormatMessage usually end in a line break, which must not reach the
    // text.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace ostavel
