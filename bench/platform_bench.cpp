// The Linux adapters where a click or the add panel waits on them: the process snapshot with
// 500 extra processes running, and the installed-apps scan over 2,000 desktop entries.

#include "core/discovery/apps_scan.h"
#include "platform/linux/desktop_entries.h"
#include "platform/linux/proc_processes.h"
#include "platform/linux/xdg_places.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it is passed to posix_spawn so that the sleepers
// inherit the environment.
extern char** environ;

namespace {

constexpr int kProcesses = 500;
constexpr int kEntries = 2000;

std::filesystem::path make_temp_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostavel-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

class ProcessSnapshotBench : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        // posix_spawn takes an array of non-const char pointers ended by a null, hence the local
        // arrays in place of string literals. The sleepers last 600 seconds unless TearDown ends
        // them sooner.
        char program[] = "/bin/sleep";
        char seconds[] = "600";
        char* argv[] = {program, seconds, nullptr};
        for (int i = 0; i < kProcesses; ++i) {
            pid_t pid = 0;
            // posix_spawn returns the error number itself, so anything but 0 is a failure. Going
            // on would measure fewer processes than the benchmark's name says.
            if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) std::abort();
            sleepers_.push_back(pid);
        }
    }
    void TearDown(const benchmark::State&) override {
        // All are signalled before any is waited for, so they end side by side. The wait is needed
        // because a killed child stays in the process list as a zombie until its parent reaps it,
        // and the list is emptied so that a later TearDown cannot signal process ids that are no
        // longer ours.
        for (pid_t pid : sleepers_) kill(pid, SIGKILL);
        for (pid_t pid : sleepers_) waitpid(pid, nullptr, 0);
        sleepers_.clear();
    }

private:
    std::vector<pid_t> sleepers_;
};

BENCHMARK_F(ProcessSnapshotBench, snapshot_with_500_more_processes)(benchmark::State& state) {
    ostavel::ProcProcessList processes;
    for (auto _ : state) benchmark::DoNotOptimize(processes.snapshot());
}

// Entries as a distribution installs them: a tenth in the user's folder, the rest in two
// system folders, some in subfolders; each names its program by a bare name found in PATH.
class AppsScanBench : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        dir_ = make_temp_folder();
        std::filesystem::create_directories(dir_ / "bin");
        for (int i = 0; i < kEntries; ++i) {
            std::string name = "app-" + std::to_string(i);
            auto program = dir_ / "bin" / name;
            std::ofstream(program) << "#!/bin/sh\n";
            // A file made through ofstream has no execute permission, which a program looked up in
            // PATH needs.
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
            // Of the 2,000 entries, 200 go to home, 800 to usr and 1,000 to usr-local. Every
            // seventh also gets a subfolder: 14 is even but no multiple of ten, so it becomes
            // usr/applications/vendor-4/app-14.desktop.
            std::string root = i % 10 == 0 ? "home" : i % 2 == 0 ? "usr" : "usr-local";
            std::string sub = i % 7 == 0 ? "/vendor-" + std::to_string(i % 5) : "";
            auto entry = dir_ / root / ("applications" + sub) / (name + ".desktop");
            std::filesystem::create_directories(entry.parent_path());
            std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Application " << i
                                 << "\nName[vi]=Ung dung " << i << "\nComment=Does things\nExec=" << name
                                 << " %U\nIcon=" << name << "\nCategories=Utility;\nTerminal=false\n";
        }
        // Set before the benchmark body builds its XdgPlaces, so the scan is pointed at the
        // generated folders and not at the machine's own applications.
        setenv("PATH", ((dir_ / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir_ / "home").c_str(), 1);
        setenv("XDG_DATA_DIRS", ((dir_ / "usr-local").string() + ":" + (dir_ / "usr").string()).c_str(), 1);
    }
    void TearDown(const benchmark::State&) override { std::filesystem::remove_all(dir_); }

private:
    std::filesystem::path dir_;
};

BENCHMARK_F(AppsScanBench, apps_scan_2000_entries)(benchmark::State& state) {
    ostavel::XdgPlaces places;
    ostavel::DesktopEntryReader reader;
    for (auto _ : state) {
        auto entries = ostavel::apps_scan({places, reader, ostavel::freedesktop_shortcuts()});
        // Each number has one entry, in one root and under its own name, so none hides another and
        // the count must be exact. Without this check, a scan that dropped entries would look
        // faster.
        if (entries.size() != kEntries) state.SkipWithError("the scan lost entries");
        benchmark::DoNotOptimize(entries);
    }
}

}  // namespace

BENCHMARK_MAIN();
