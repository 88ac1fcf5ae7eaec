#include "platform/linux/atomic_file.h"

#include "platform/linux/os_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace ostavel {
namespace {

Status fail_with_errno() { return Error{os_error_text(errno)}; }

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too.
void flush_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Status write_atomic(const std::filesystem::path& target, std::string_view bytes) {
    auto folder = target.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return Error{os_error_text(error)};
    }
    // A name of this write's own: two writers (two processes, or a writer and a stale file)
    // never truncate each other's temporary file.
    std::string temporary = target.native() + ".XXXXXX.tmp";
    int fd = ::mkostemps(temporary.data(), 4, O_CLOEXEC);
    if (fd < 0) return fail_with_errno();
    bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return Error{os_error_text(error)};
    }
    // The new contents are in place whatever the folder flush says; reporting its failure
    // would tell the user a change was lost that was not.
    flush_folder(folder.empty() ? std::filesystem::path(".") : folder);
    return {};
}

}  // namespace ostavel
