/*
 * Lists processes by walking the numeric directories of /proc and reading each one's exe link
 * relative to the open directory. A process whose link gives no path is skipped without failing
 * the snapshot, while a /proc that cannot be opened makes the whole snapshot an error.
 * running_path() brings a given path to the same resolved form, so that the two can be compared.
 */
#include "platform/linux/proc_processes.h"

#include "platform/linux/executable_path.h"
#include "platform/linux/os_error.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <memory>

namespace ostavel {
namespace {

// The whole name must be digits that fit 32 bits: "1234" gives 1234, while "self", "12a" and
// "4294967296" give nothing.
std::optional<std::uint32_t> pid_of(std::string_view name) {
    std::uint32_t pid = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return pid;
}

std::optional<std::string> executable_of(int proc_fd, std::string_view pid) {
    std::string link = std::string(pid) + "/exe";
    char buffer[PATH_MAX];
    ssize_t length = ::readlinkat(proc_fd, link.c_str(), buffer, sizeof buffer);
    // readlinkat cuts a long path silently and adds no terminator, so a completely filled buffer
    // counts as a failure.
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof buffer) return std::nullopt;
    std::string path(buffer, static_cast<std::size_t>(length));
    // A program upgraded while it runs still is that program.
    constexpr std::string_view kDeleted = " (deleted)";
    struct stat ignored {};
    // The suffix goes only when stat finds nothing under the full name: "/opt/a (deleted)" becomes
    // "/opt/a", unless a file is really called that.
    if (path.ends_with(kDeleted) && ::stat(path.c_str(), &ignored) != 0) path.resize(path.size() - kDeleted.size());
    return path;
}

}  // namespace

Result<std::vector<RunningProcess>> ProcProcessList::snapshot() {
    std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), ::closedir);
    if (!proc) return Error{os_error_text(errno)};
    std::uint32_t own = own_pid();
    std::vector<RunningProcess> processes;
    while (const dirent* entry = ::readdir(proc.get())) {
        auto pid = pid_of(entry->d_name);
        if (!pid || *pid == own) continue;
        if (auto executable = executable_of(::dirfd(proc.get()), entry->d_name)) {
            processes.push_back({*pid, std::move(executable)});
        }
    }
    return processes;
}

std::uint32_t ProcProcessList::own_pid() { return static_cast<std::uint32_t>(::getpid()); }

std::string ProcProcessList::running_path(const std::string& executable) {
    return resolved_executable(executable).value_or(executable);
}

}  // namespace ostavel
