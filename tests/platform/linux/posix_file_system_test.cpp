#include "platform/linux/posix_file_system.h"

#include "core/pin_store.h"
#include "platform/linux/kernel_random.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace ostavel
