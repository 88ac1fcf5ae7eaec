#include "shell/gtk/single_instance.h"

#include <glib-unix.h>
#include <glib.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace ostavel {
namespace {

constexpr char kHello[] = "second-instance\n";
constexpr char kAck[] = "ok\n";
constexpr auto kConnectPatience = std::chrono::seconds(2);
constexpr int kAckTimeoutMs = 5000;

// $XDG_RUNTIME_DIR, else a folder of our own in /tmp that only this user may use.
std::optional<std::filesystem::path> runtime_folder() {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && xdg[0] == '/') return xdg;
    std::filesystem::path own = "/tmp/ostavel-" + std::to_string(getuid());
    mkdir(own.c_str(), 0700);
    struct stat info {};
    if (lstat(own.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0) {
        return std::nullopt;  // someone else's folder under our name: trust nothing in it
    }
    return own;
}

std::optional<sockaddr_un> socket_address(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path) return std::nullopt;
    std::strcpy(address.sun_path, path.c_str());
    return address;
}

int unix_socket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

struct Listener {
    int fd;
    std::function<void()> on_second_instance;
};

gboolean on_connection(gint fd, GIOCondition, gpointer data) {
    auto* listener = static_cast<Listener*>(data);
    int peer = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) return G_SOURCE_CONTINUE;
    // Only a copy of the same user can reach a socket in a folder private to that user; the
    // credentials say so once more.
    ucred credentials{};
    socklen_t length = sizeof credentials;
    bool same_user = getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == getuid();
    char buffer[64] = {};
    pollfd wait{peer, POLLIN, 0};
    bool greeted = poll(&wait, 1, 1000) == 1 && read(peer, buffer, sizeof buffer - 1) > 0 &&
                   std::strncmp(buffer, kHello, sizeof kHello - 1) == 0;
    if (same_user && greeted) {
        (void)!write(peer, kAck, sizeof kAck - 1);
        close(peer);
        listener->on_second_instance();
    } else {
        close(peer);
    }
    return G_SOURCE_CONTINUE;
}

bool hand_over(const sockaddr_un& address) {
    auto give_up = std::chrono::steady_clock::now() + kConnectPatience;
    for (;;) {
        int fd = unix_socket();
        if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            bool told = write(fd, kHello, sizeof kHello - 1) == static_cast<ssize_t>(sizeof kHello - 1);
            pollfd wait{fd, POLLIN, 0};
            char reply[8] = {};
            told = told && poll(&wait, 1, kAckTimeoutMs) == 1 && read(fd, reply, sizeof reply) > 0;
            close(fd);
            return told;
        }
        if (fd >= 0) close(fd);
        // The first copy may hold the lock a moment before its socket listens.
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace

InstanceRole claim_single_instance(std::string_view identifier, std::function<void()> on_second_instance) {
    auto folder = runtime_folder();
    if (!folder) return InstanceRole::unguarded;
    std::string name(identifier);
    auto address = socket_address(*folder / (name + ".sock"));
    int lock = open((*folder / (name + ".lock")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (!address || lock < 0) return InstanceRole::unguarded;

    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        return hand_over(*address) ? InstanceRole::handed_over : InstanceRole::unguarded;
    }
    // The lock is ours for the life of the process (the kernel drops it if we crash), so any
    // socket file left behind is stale.
    unlink(address->sun_path);
    int fd = unix_socket();
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 || listen(fd, 8) != 0) {
        if (fd >= 0) close(fd);
        return InstanceRole::first;  // runs, only without hand-over
    }
    g_unix_fd_add(fd, G_IO_IN, on_connection, new Listener{fd, std::move(on_second_instance)});
    return InstanceRole::first;
}

}  // namespace ostavel
