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
#include <csignal>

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
    testing::FakeShortcutReader shortcuts_;
};

TEST_F(PosixFiles, WritingLeavesNothingButTheFileAndItsLock) {
    ASSERT_TRUE(add_pin(folder(temp_.path()), random_, "/x/y.txt", windows_shortcuts(), shortcuts_).ok());
    EXPECT_EQ(files(), (std::vector<std::filesystem::path>{"pins.json", "pins.json.lock"}));
    EXPECT_EQ(list_pins(temp_.path()).size(), 1u);
}

TEST_F(PosixFiles, ADeletedDataFolderIsCreatedAgain) {
    auto gone = temp_ / "gone" / "ostavel";
    auto added = add_pin(folder(gone), random_, "/x/y.txt", windows_shortcuts(), shortcuts_);
    ASSERT_TRUE(added.ok()) << added.error();
    EXPECT_EQ(list_pins(gone).size(), 1u);
}

TEST_F(PosixFiles, AFileWhereTheFolderShouldBeFailsWithItsErrorText) {
    write_file(temp_ / "blocked", "");
    auto removed = remove_pin(folder(temp_ / "blocked" / "ostavel"), "x");
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.error(), "Not a directory (os error 20)");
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
            auto added = add_pin(folder(temp_.path()), random_, "/x/y.txt", windows_shortcuts(), shortcuts_);
            if (added.ok() || added.error() != "File too large (os error 27)") _exit(1);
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
        auto added = add_pin(folder(temp_.path()), random_, "/x/y.txt", windows_shortcuts(), shortcuts_);
        _exit(!added.ok() && added.error() == "File too large (os error 27)" ? 0 : 1);
    }
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(files(), (std::vector<std::filesystem::path>{"pins.json.lock"}));
}

}  // namespace
}  // namespace ostavel
