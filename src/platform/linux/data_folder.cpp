#include "core/data_folder.h"

#include "core/os_error.h"
#include "platform/linux/xdg_folders.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace ostavel {
namespace {

// APPDATA first, as on Windows (tests and scripts set it); then the XDG configuration folder.
// Never a temporary folder: it is emptied at reboot and the pins would go with it.
std::filesystem::path config_root() {
    const char* appdata = std::getenv("APPDATA");
    if (appdata != nullptr && appdata[0] != '\0') return appdata;
    return xdg_config_home();
}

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

std::filesystem::path data_dir() {
    auto dir = config_root() / "ostavel";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

Status write_atomic(const std::filesystem::path& target, std::string_view bytes) {
    auto folder = target.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return Error{os_error_text(error)};
    }
    auto temporary = std::filesystem::path(target).replace_extension("tmp");

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail_with_errno();
    if (!write_all(fd, bytes) || ::fsync(fd) != 0) {
        Status failed = fail_with_errno();
        ::close(fd);
        return failed;
    }
    if (::close(fd) != 0) return fail_with_errno();
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail_with_errno();
    // The new contents are in place whatever the folder flush says; reporting its failure
    // would tell the user a change was lost that was not.
    flush_folder(folder.empty() ? std::filesystem::path(".") : folder);
    return {};
}

}  // namespace ostavel
