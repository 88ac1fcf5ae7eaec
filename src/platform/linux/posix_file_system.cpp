/*
 * Implements the data folder's file operations on POSIX calls, turning errno into error results.
 * Copying creates its target exclusively and removes it again on failure, while replacing is left
 * to write_atomic. A change lock is a descriptor on a separate lock file, owned by the returned
 * object and released when that object is destroyed.
 */
#include "platform/linux/posix_file_system.h"

#include "core/data/lock_wait.h"
#include "platform/linux/atomic_file.h"
#include "platform/linux/os_error.h"
#include "platform/linux/xdg_folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace ostavel {
namespace {

Error errno_error() { return Error{os_error_text(errno)}; }

class FlockedFile final : public FileLock {
public:
    explicit FlockedFile(int fd) : fd_(fd) {}
    ~FlockedFile() override { ::close(fd_); }  // closing releases the lock
    FlockedFile(const FlockedFile&) = delete;
    FlockedFile& operator=(const FlockedFile&) = delete;

private:
    int fd_;
};

// Copies the whole of `in` to `out`; false with errno set on a failure.
bool copy_contents(int in, int out) {
    char chunk[64 * 1024];
    for (;;) {
        ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the chunk: if 4096 of 65536 bytes go out, the next one
        // starts at chunk + 4096.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::write(out, chunk + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += put;
        }
    }
}

}  // namespace

std::filesystem::path PosixFileSystem::data_folder() {
    const char* appdata = std::getenv("APPDATA");
    // An empty APPDATA counts as unset.
    std::filesystem::path root = appdata != nullptr && appdata[0] != '\0' ? appdata : xdg_config_home();
    auto folder = root / "ostavel";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    remove_abandoned_temporaries(folder);
    return folder;
}

Status PosixFileSystem::replace_file(const std::filesystem::path& target, std::string_view bytes) {
    return write_atomic(target, bytes);
}

Result<bool> PosixFileSystem::copy_to_new_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    // O_NONBLOCK keeps the open from waiting for a writer when `from` is a FIFO.
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return errno_error();
    // O_EXCL makes an existing target fail with EEXIST, reported as false rather than as an error,
    // and leaves its contents alone.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        // Saved first, since close may change errno.
        int error = errno;
        ::close(in);
        if (error == EEXIST) return false;
        return Error{os_error_text(error)};
    }
    bool copied = copy_contents(in, out) && ::fsync(out) == 0;
    int error = errno;
    ::close(in);
    // Closing can report a failed write too; its errno counts only if nothing failed earlier, so
    // the first cause is the one reported.
    if (::close(out) != 0 && copied) {
        copied = false;
        error = errno;
    }
    if (copied) return true;
    // A half-written copy (a full disk) is no copy: leave nothing behind for the next try.
    ::unlink(to.c_str());
    return Error{os_error_text(error)};
}

Status PosixFileSystem::check_reachable(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno_error();
    return {};
}

Result<std::unique_ptr<FileLock>> PosixFileSystem::lock_for_change(const std::filesystem::path& target) {
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    std::filesystem::path path = lock_file_for(target);
    // O_CLOEXEC matters here: a flock belongs to the open file description, so a started program
    // that inherited it would keep the lock held after our close.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Error{lock_failure(path, os_error_text(errno))};
    // Owns the descriptor from here on, so the error return below closes it as well.
    auto lock = std::make_unique<FlockedFile>(fd);
    // Never a blocking flock: a holder that never lets go would hold us for good.
    Status taken = wait_for_lock(
        [fd]() -> Result<bool> {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
            // An interrupted call counts as "still held", which leaves the retry to wait_for_lock.
            if (errno == EWOULDBLOCK || errno == EINTR) return false;
            return errno_error();
        },
        target, lock_patience_);
    if (!taken.ok()) return Error{taken.error()};
    return std::unique_ptr<FileLock>(std::move(lock));
}

}  // namespace ostavel
