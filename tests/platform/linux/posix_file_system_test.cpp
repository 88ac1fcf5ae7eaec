#include "core/data/settings_store.h"
#include "core/pins/pin_store.h"
#include "fake_ports.h"
#include "platform/linux/kernel_random.h"
#include "platform/linux/posix_file_system.h"
#include "scoped_environment.h"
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
    std::vector<std::filesystem::path> files() const { return files_in(temp_.path()); }
    static std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) out.push_back(entry.path().filename());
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

// Settings kept in a dotfiles folder are linked into the data folder: a write goes through the
// link to the file it names, however it names it, and the link stays.
TEST_F(PosixFiles, AWriteGoesThroughALinkedDataFileAndKeepsTheLink) {
    using Paths = std::vector<std::filesystem::path>;
    // Links made in the case's folder ("ABS/" names a path there absolutely), the file they end
    // at, and what the data folder holds after the write.
    struct Case {
        std::string name;
        std::vector<std::pair<std::filesystem::path, std::filesystem::path>> links;
        std::filesystem::path written;
        Paths data_files;
    } cases[] = {
        {"an absolute link",
         {{"data/pins.json", "ABS/dotfiles/pins.json"}},
         "dotfiles/pins.json",
         {"pins.json", "pins.json.lock"}},
        {"a relative link",
         {{"data/pins.json", "../dotfiles/pins.json"}},
         "dotfiles/pins.json",
         {"pins.json", "pins.json.lock"}},
        {"a link to a link",
         {{"data/pins.json", "middle.json"}, {"data/middle.json", "../dotfiles/pins.json"}},
         "dotfiles/pins.json",
         {"middle.json", "pins.json", "pins.json.lock"}},
        {"a link to a file not written yet",
         {{"data/pins.json", "../dotfiles/new/pins.json"}},
         "dotfiles/new/pins.json",
         {"pins.json", "pins.json.lock"}},
    };
    int number = 0;
    for (const auto& c : cases) {
        auto root = temp_ / std::to_string(++number);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "dotfiles");
        for (const auto& [link, names] : c.links) {
            std::string named = names.string();
            if (named.starts_with("ABS/")) named = (root / named.substr(4)).string();
            std::filesystem::create_symlink(named, root / link);
        }
        if (c.written.parent_path() == "dotfiles") write_file(root / c.written, "[]");

        auto added = add_pin(folder(root / "data"), random_, "/x/y.txt", windows_shortcuts(), shortcuts_);
        ASSERT_TRUE(added.ok()) << c.name << ": " << added.error();
        EXPECT_TRUE(std::filesystem::is_symlink(root / "data/pins.json")) << c.name;
        EXPECT_NE(read_file(root / c.written).find("/x/y.txt"), std::string::npos) << c.name;
        EXPECT_EQ(list_pins(root / "data").size(), 1u) << c.name;
        EXPECT_EQ(files_in(root / "data"), c.data_files) << c.name;
        EXPECT_EQ(files_in((root / c.written).parent_path()), Paths{"pins.json"}) << c.name << ": nothing left beside";
    }
}

// A writer killed mid-write leaves its temporary file behind: opening the data folder removes
// those of our writes that are older than any write takes, and nothing else.
TEST_F(PosixFiles, OpeningTheDataFolderRemovesOnlyOurLongAbandonedTemporaryFiles) {
    testing::ScopedEnvironment environment;
    environment.set("APPDATA", temp_.path().string());
    auto data = temp_ / "ostavel";
    struct Case {
        std::string name;
        std::chrono::seconds age;
        bool kept;
    } cases[] = {
        {"pins.json.Ab12Cd.tmp", std::chrono::seconds(120), false},
        {"settings.json.zZ9yY8.tmp", std::chrono::hours(24 * 30), false},
        {"pins.json.Qw34Er.tmp", std::chrono::seconds(5), true},  // a write under way
        {"pins.json", std::chrono::seconds(120), true},
        {"pins.json.corrupt-20240101-000000", std::chrono::seconds(120), true},
        {"notes.tmp", std::chrono::seconds(120), true},
        {"pins.json.tmp", std::chrono::seconds(120), true},
        {"pins.json.Ab-2Cd.tmp", std::chrono::seconds(120), true},
        {"pins.json.Ab12Cde.tmp", std::chrono::seconds(120), true},
        {".Ab12Cd.tmp", std::chrono::seconds(120), true},
    };
    auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& c : cases) {
        write_file(data / c.name, "{");
        std::filesystem::last_write_time(data / c.name, now - c.age);
    }
    std::filesystem::create_directory(data / "folder.Ab12Cd.tmp");
    std::filesystem::last_write_time(data / "folder.Ab12Cd.tmp", now - std::chrono::hours(1));

    EXPECT_EQ(files_.data_folder(), data);
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(data / c.name), c.kept) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(data / "folder.Ab12Cd.tmp"));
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

// Writers queued for the lock take their turns for longer than the patience in all; a change
// waiting behind them is not refused while their changes keep coming through.
TEST_F(PosixFiles, ALockThatOtherChangesGetThroughIsWaitedForBeyondThePatience) {
    auto pins = temp_ / "pins.json";
    auto held = files_.lock_for_change(pins);
    ASSERT_TRUE(held.ok()) << held.error();
    // One holder standing for the queue: a change every 150 ms for three times the patience.
    std::thread queue([&] {
        for (int change = 0; change < 8; ++change) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            ASSERT_TRUE(files_.replace_file(pins, "[" + std::to_string(change) + "]").ok());
        }
        held.value().reset();
    });
    PosixFileSystem patient(std::chrono::milliseconds(400));
    auto begun = std::chrono::steady_clock::now();
    auto taken = patient.lock_for_change(pins);
    auto waited = std::chrono::steady_clock::now() - begun;
    queue.join();
    EXPECT_TRUE(taken.ok()) << taken.error();
    EXPECT_GE(waited, std::chrono::milliseconds(1200));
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
        auto added = add_pin(folder(temp_.path()), random_, "/x/y.txt", windows_shortcuts(), shortcuts_);
        std::string expected = "Could not write " + (temp_ / "pins.json").string() + ": File too large (os error 27)";
        _exit(!added.ok() && added.error() == expected ? 0 : 1);
    }
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(files(), (std::vector<std::filesystem::path>{"pins.json.lock"}));
}

}  // namespace
}  // namespace ostavel
