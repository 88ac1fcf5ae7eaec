#include "core/data/settings_store.h"
#include "core/pins/pin_store.h"
#include "fake_ports.h"
#include "platform/linux/kernel_random.h"
#include "platform/linux/posix_file_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <thread>

namespace ostavel {
namespace {

using testing::read_file;
using testing::write_file;

class PosixFiles : public ::testing::Test {
protected:
    DataFolder folder(const std::filesystem::path& path) { return {files_, path}; }
    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> out;
        for (const auto& entry : std::filesystem::directory_iterator(temp_.path())) {
            out.push_back(entry.path().filename());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    testing::TempFolder temp_;
    PosixFileSystem files_;
    KernelRandom random_;
};

TEST_F(PosixFiles, WritingLeavesNothingButTheFileAndItsLock) {
    ASSERT_TRUE(add_pin(folder(temp_.path()), random_, "/x/y.txt", windows_shortcuts()).ok());
    EXPECT_EQ(files(), (std::vector<std::filesystem::path>{"pins.json", "pins.json.lock"}));
    EXPECT_EQ(list_pins(temp_.path()).size(), 1u);
}

TEST_F(PosixFiles, ADeletedDataFolderIsCreatedAgain) {
    auto gone = temp_ / "gone" / "ostavel";
    auto added = add_pin(folder(gone), random_, "/x/y.txt", windows_shortcuts());
    ASSERT_TRUE(added.ok()) << added.error();
    EXPECT_EQ(list_pins(gone).size(), 1u);
}

TEST_F(PosixFiles, AFileWhereTheFolderShouldBeFailsWithItsErrorText) {
    write_file(temp_ / "blocked", "");
    auto removed = remove_pin(folder(temp_ / "blocked" / "ostavel"), "x");
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.error(), "Could not lock " + (temp_ / "blocked" / "ostavel" / "pins.json.lock").string() +
                                   ": Not a directory (os error 20)");
}

TEST_F(PosixFiles, CopyingNeverOverwritesAndReportsAnExistingCopy) {
    write_file(temp_ / "a", "old");
    write_file(temp_ / "b", "kept");
    auto copied = files_.copy_to_new_file(temp_ / "a", temp_ / "b");
    ASSERT_TRUE(copied.ok());
    EXPECT_FALSE(copied.value());
    EXPECT_EQ(read_file(temp_ / "b"), "kept");
    copied = files_.copy_to_new_file(temp_ / "a", temp_ / "c");
    ASSERT_TRUE(copied.ok() && copied.value());
    EXPECT_EQ(read_file(temp_ / "c"), "old");
}

// Whatever stands where a data file or its lock should be, the failure says which file it is.
TEST_F(PosixFiles, AFailedChangeNamesTheFileItFailedOn) {
    auto pins = temp_ / "pins.json";
    auto settings = temp_ / "settings.json";
    LiveSettings live;
    testing::FakeDock dock(live);
    testing::FakeAutostart autostart;
    struct Case {
        std::filesystem::path folder_in_the_way;
        std::function<Status()> change;
        std::string error;
    } cases[] = {
        {pins, [&] { return Status(remove_pin(folder(temp_.path()), "x")); },
         "Could not write " + pins.string() + ": Is a directory (os error 21)"},
        {settings, [&] { return apply_settings(live, folder(temp_.path()), autostart, dock.dock, Settings{}); },
         "Could not write " + settings.string() + ": Is a directory (os error 21)"},
        {temp_ / "pins.json.lock", [&] { return Status(reorder_pins(folder(temp_.path()), {})); },
         "Could not lock " + pins.string() + ".lock: Is a directory (os error 21)"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(c.folder_in_the_way);  // the lock file of an earlier change
        std::filesystem::create_directory(c.folder_in_the_way);
        Status changed = c.change();
        ASSERT_FALSE(changed.ok()) << c.error;
        EXPECT_EQ(changed.error(), c.error);
        std::filesystem::remove(c.folder_in_the_way);
    }
    EXPECT_TRUE(list_pins(temp_.path()).empty());
}

// Another program that holds the lock for good holds a change up for the patience, no longer;
// one that lets go within it lets the change through.
TEST_F(PosixFiles, ALockHeldElsewhereIsWaitedForAFewSecondsAtMost) {
    auto pins = temp_ / "pins.json";
    auto held = files_.lock_for_change(pins);
    ASSERT_TRUE(held.ok()) << held.error();

    PosixFileSystem patient(std::chrono::milliseconds(400));
    auto begun = std::chrono::steady_clock::now();
    // Waited for on a thread of its own, so that a wait without end fails the test instead of
    // hanging it; letting go of the lock ends such a wait.
    auto second = std::async(std::launch::async, [&] { return patient.lock_for_change(pins); });
    bool answered = second.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    auto waited = std::chrono::steady_clock::now() - begun;
    held.value().reset();
    auto refused = second.get();
    ASSERT_TRUE(answered) << "still waiting for the lock after 3 s";
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), pins.string() + ".lock is locked by another program");
    EXPECT_GE(waited, std::chrono::milliseconds(400));

    held = files_.lock_for_change(pins);
    ASSERT_TRUE(held.ok());
    std::thread letting_go([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        held.value().reset();
    });
    auto taken = patient.lock_for_change(pins);
    letting_go.join();
    EXPECT_TRUE(taken.ok()) << taken.error();
}

// A disk that fills up part-way through a write, as a file-size limit in a child process: the
// pins file is unreadable and bigger than the room left, so keeping it aside fails.
TEST_F(PosixFiles, AFailedWriteLeavesNoPartialFileBehind) {
    write_file(temp_ / "pins.json", std::string(256 * 1024, '{'));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit room{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &room);
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto added = add_pin(folder(temp_.path()), random_, "/x/y.txt", windows_shortcuts());
            std::string pins = (temp_ / "pins.json").string();
            if (added.ok() || !added.error().starts_with("Could not copy " + pins + " to " + pins + ".corrupt-") ||
                !added.error().ends_with(": File too large (os error 27)")) {
                _exit(1);
            }
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(files(), (std::vector<std::filesystem::path>{"pins.json", "pins.json.lock"}));
    EXPECT_EQ(read_file(temp_ / "pins.json"), std::string(256 * 1024, '{'));

    // And the same for the write itself, once the old file is kept.
    std::filesystem::remove(temp_ / "pins.json");
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit room{8, 8};
        setrlimit(RLIMIT_FSIZE, &room);
        auto added = add_pin(folder(temp_.path()), random_, "/x/y.txt", windows_shortcuts());
        std::string expected = "Could not write " + (temp_ / "pins.json").string() + ": File too large (os error 27)";
        _exit(!added.ok() && added.error() == expected ? 0 : 1);
    }
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(files(), (std::vector<std::filesystem::path>{"pins.json.lock"}));
}

}  // namespace
}  // namespace ostavel
