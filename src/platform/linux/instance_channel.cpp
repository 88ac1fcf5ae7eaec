#include "platform/linux/instance_channel.h"

#include "platform/linux/os_error.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace ostavel {
namespace {

// The reply may hold a whole pin list; anything beyond this is no reply of ours.
constexpr std::size_t kReplyLimit = 256 * 1024 * 1024;

// A folder of this user, not a link, that nobody else may enter.
bool is_private_folder(const std::filesystem::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

std::optional<sockaddr_un> socket_address(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    return address;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int milliseconds_left(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until `fd` is ready for `events` or the deadline passes: 0, or the errno to report.
int await_ready(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        pollfd wait{fd, events, 0};
        int ready = ::poll(&wait, 1, milliseconds_left(deadline));
        if (ready > 0) return 0;
        if (ready == 0) return ETIMEDOUT;
        if (errno != EINTR) return errno;
    }
}

}  // namespace

std::optional<std::filesystem::path> private_runtime_folder() {
    // A shared or foreign runtime folder would let another user hold our lock or answer in our
    // place: it is not used, as if it were not set.
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && xdg[0] == '/' && is_private_folder(xdg)) {
        return std::filesystem::path(xdg);
    }
    std::filesystem::path own = "/tmp/ostavel-" + std::to_string(::getuid());
    ::mkdir(own.c_str(), 0700);
    if (!is_private_folder(own)) return std::nullopt;  // someone else's folder under our name
    return own;
}

std::optional<InstanceChannelPaths> instance_channel_paths(std::string_view identifier) {
    auto folder = private_runtime_folder();
    if (!folder) return std::nullopt;
    std::string name(identifier);
    InstanceChannelPaths paths{*folder / (name + ".lock"), *folder / (name + ".sock")};
    if (!socket_address(paths.socket)) return std::nullopt;
    return paths;
}

int take_instance_lock(const std::filesystem::path& lock) {
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool instance_lock_held(const std::filesystem::path& lock) {
    Descriptor fd(::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) return false;
    // Taking it for a moment answers the question; a shared lock keeps two askers from
    // seeing each other as the holder.
    if (::flock(fd.get(), LOCK_SH | LOCK_NB) == 0) return false;
    return errno == EWOULDBLOCK;
}

int listen_for_instances(const std::filesystem::path& socket) {
    auto address = socket_address(socket);
    if (!address) return -1;
    // Called with the instance lock held, so a socket file found here is stale.
    ::unlink(socket.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    // A script may start hundreds of ostavel-cmd at once; those the dock has not taken yet wait
    // in the backlog, their requests already sent, rather than being turned away.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool peer_is_same_user(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && length == sizeof credentials &&
           credentials.uid == ::getuid();
}

Result<std::string> exchange_with_instance(const std::filesystem::path& socket, std::string_view request,
                                           std::chrono::milliseconds connect_patience,
                                           std::chrono::milliseconds answer_deadline) {
    auto address = socket_address(socket);
    if (!address) return Error{os_error_text(ENAMETOOLONG)};
    auto give_up = std::chrono::steady_clock::now() + connect_patience;
    int connected = -1;
    for (;;) {
        // Not blocking: a listener with a full backlog answers EAGAIN at once instead of holding
        // connect() for as long as it is busy.
        connected = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (connected < 0) return Error{os_error_text(errno)};
        if (::connect(connected, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) break;
        int error = errno;
        ::close(connected);
        // The running copy may hold the lock a moment before its socket listens, or have a full
        // backlog for a moment in a burst: both are waited out briefly.
        if (std::chrono::steady_clock::now() >= give_up) return Error{os_error_text(error)};
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Descriptor fd(connected);
    if (!peer_is_same_user(fd.get())) return Error{"the listener runs as another user"};

    auto deadline = std::chrono::steady_clock::now() + answer_deadline;
    for (std::string_view left = request; !left.empty();) {
        ssize_t sent = ::send(fd.get(), left.data(), left.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno == EAGAIN) {
            if (int failed = await_ready(fd.get(), POLLOUT, deadline); failed != 0) return Error{os_error_text(failed)};
            continue;
        }
        if (sent < 0) return Error{os_error_text(errno)};
        left.remove_prefix(static_cast<std::size_t>(sent));
    }
    ::shutdown(fd.get(), SHUT_WR);

    std::string reply;
    char chunk[64 * 1024];
    for (;;) {
        if (int failed = await_ready(fd.get(), POLLIN, deadline); failed != 0) return Error{os_error_text(failed)};
        ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) return Error{os_error_text(errno)};
        if (got == 0) return reply;
        if (reply.size() + static_cast<std::size_t>(got) > kReplyLimit) return Error{os_error_text(EMSGSIZE)};
        reply.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace ostavel
