// The process snapshot against the real /proc.

#include "platform/linux/proc_processes.h"
#include "child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace ostavel {
namespace {

TEST(ProcProcessList, ListsRunningProgramsByTheirResolvedPathButNotItself) {
    testing::ChildProcess sleeper({"/bin/sleep", "30"});
    ASSERT_GT(sleeper.pid(), 0);
    ProcProcessList list;

    auto snapshot = list.snapshot();
    ASSERT_TRUE(snapshot.ok()) << snapshot.error();
    const auto& processes = snapshot.value();
    auto find = [&](std::uint32_t pid) {
        return std::find_if(processes.begin(), processes.end(), [&](const RunningProcess& p) { return p.pid == pid; });
    };
    auto child = find(static_cast<std::uint32_t>(sleeper.pid()));
    ASSERT_NE(child, processes.end());
    // /bin is a link on merged-/usr systems; the kernel reports where the file really is.
    EXPECT_EQ(child->executable, std::filesystem::canonical("/bin/sleep").string());
    EXPECT_EQ(find(list.own_pid()), processes.end());
    EXPECT_EQ(list.own_pid(), static_cast<std::uint32_t>(getpid()));
    EXPECT_TRUE(std::all_of(processes.begin(), processes.end(),
                            [](const RunningProcess& p) { return p.executable && p.executable->starts_with('/'); }));
}

}  // namespace
}  // namespace ostavel
