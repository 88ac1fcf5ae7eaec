/*
 * Turns a program name or path into the path of the file it finally leads to. find_program tries
 * PATH's folders in turn through resolved_executable, which opens the candidate once and then asks
 * both fstat and /proc about that same descriptor, so the check and the name concern one file.
 */
#include "platform/linux/executable_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace ostavel {

// One open instead of realpath's look at every component.
std::optional<std::string> resolved_executable(const std::string& path) {
    // O_PATH needs no read permission on the file, so an execute-only program resolves too.
    int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    char resolved[PATH_MAX];
    ssize_t length = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0) {
        length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), resolved, sizeof resolved);
    }
    ::close(fd);
    // readlink cuts a long name without an error, so a completely filled buffer counts as failure.
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof resolved) return std::nullopt;
    return std::string(resolved, static_cast<std::size_t>(length));
}

std::optional<std::string> find_program(const std::string& program) {
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos) return resolved_executable(program);
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        auto end = folders.find(':');
        std::string_view folder = folders.substr(0, end);
        folders = end == std::string_view::npos ? std::string_view{} : folders.substr(end + 1);
        // An empty entry, as in "/usr/bin::/bin", is passed over, not taken as the current folder.
        if (folder.empty()) continue;
        if (auto found = resolved_executable(std::string(folder) + "/" + program)) return found;
    }
    return std::nullopt;
}

}  // namespace ostavel
