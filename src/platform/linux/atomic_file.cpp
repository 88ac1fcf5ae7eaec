#include "platform/linux/atomic_file.h"

#include "platform/linux/os_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace ostavel {
namespace {

// A temporary file is named after the file it replaces and its write: "{file}.Ab12Cd.tmp", six
// letters or digits chosen by mkstemp.
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kWriteMark = 6;

// No write of ours takes this long: an older temporary file's writer is gone.
constexpr std::chrono::seconds kAbandoned = std::chrono::minutes(1);

bool is_temporary_name(std::string_view name) {
    if (!name.ends_with(kTemporaryEnd)) return false;
    name.remove_suffix(kTemporaryEnd.size());
    if (name.size() < kWriteMark + 2 || name[name.size() - kWriteMark - 1] != '.') return false;
    return std::all_of(name.end() - kWriteMark, name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// The file a write of `target` replaces: where the chain of links at `target` ends, so that the
// links stay links (settings kept in a dotfiles folder and linked here). The target itself when
// it is no link, or is missing.
Result<std::filesystem::path> linked_file(std::filesystem::path target) {
    // As many links as the kernel follows in one path before it calls it a loop.
    for (int followed = 0; followed < 40; ++followed) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        std::error_code error;
        auto named = std::filesystem::read_symlink(target, error);
        if (error) return Error{os_error_text(error)};
        // Not made lexically normal: ".." after a linked folder is the kernel's to resolve.
        target = named.is_absolute() ? named : target.parent_path() / named;
    }
    return Error{os_error_text(ELOOP)};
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

Status write_atomic(const std::filesystem::path& target, std::string_view bytes) {
    auto linked = linked_file(target);
    if (!linked.ok()) return Error{linked.error()};
    const std::filesystem::path& file = linked.value();
    auto folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return Error{os_error_text(error)};
    }
    // A name of this write's own, beside the file it replaces (a rename stays in one file
    // system): two writers (two processes, or a writer and a stale file) never truncate each
    // other's temporary file.
    std::string temporary = file.native() + "." + std::string(kWriteMark, 'X') + std::string(kTemporaryEnd);
    int fd = ::mkostemps(temporary.data(), static_cast<int>(kTemporaryEnd.size()), O_CLOEXEC);
    if (fd < 0) return fail_with_errno();
    bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), file.c_str()) != 0) {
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

void remove_abandoned_temporaries(const std::filesystem::path& folder) {
    auto abandoned_before = std::time(nullptr) - kAbandoned.count();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto& path = entry->path();
        if (!is_temporary_name(path.filename().native())) continue;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < abandoned_before) {
            ::unlink(path.c_str());
        }
    }
}

}  // namespace ostavel
