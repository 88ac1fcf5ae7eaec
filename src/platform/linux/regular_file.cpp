/*
 * Reads a bounded file into memory and can hand the bytes to GLib's key-file parser. The
 * descriptor is closed on each way out after a successful open. Failures are not told apart: the
 * caller gets nothing, without a reason.
 */
#include "platform/linux/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ostavel {

std::optional<std::string> read_regular_file(const std::string& path, std::size_t limit) {
    // O_NONBLOCK makes opening a FIFO return at once; the check on what was opened follows.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // fstat asks about the open descriptor, not the path, so the file checked is the file read
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > limit) {
        ::close(fd);
        return std::nullopt;
    }
    std::string contents;
    char chunk[16 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // Checked again because a file may grow after fstat: with a limit of 10, holding 8 bytes
        // and reading 3 more gives nothing.
        if (got < 0 || contents.size() + static_cast<std::size_t>(got) > limit) {
            ::close(fd);
            return std::nullopt;
        }
        // An empty file ends here at once and gives an empty string, not nullopt.
        if (got == 0) break;
        contents.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

GKeyFilePtr load_key_file(const std::string& path) {
    constexpr std::size_t kLimit = 1024 * 1024;
    auto contents = read_regular_file(path, kLimit);
    if (!contents) return nullptr;
    GKeyFilePtr keys(g_key_file_new());
    if (!g_key_file_load_from_data(keys.get(), contents->data(), contents->size(), G_KEY_FILE_NONE, nullptr)) {
        return nullptr;
    }
    return keys;
}

}  // namespace ostavel
