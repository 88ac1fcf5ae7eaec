#include "shell/gtk/single_instance.h"

#include "app/instance_message.h"
#include "platform/linux/instance_channel.h"
#include "shell/gtk/ui_thread.h"

#include <glib-unix.h>
#include <glib.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>

namespace ostavel {
namespace {

// A newcomer has this long to send its whole request, and to take the whole reply once it is
// ready; a silent or slow one is dropped without holding up anyone else.
constexpr guint kConnectionDeadlineMs = 2000;
// More waiting connections than this are refused at once rather than piling up descriptors.
constexpr int kMostConnections = 16;

struct Listener {
    int fd;
    InstanceRequestHandlers handlers;
    int connections = 0;
};

// One connection: reads the request, hands it on, writes the reply, all driven by the main loop.
class Connection {
public:
    static void start(Listener& listener, int fd) { new Connection(listener, fd); }

private:
    Connection(Listener& listener, int fd) : listener_(listener), fd_(fd) {
        ++listener_.connections;
        watch_ = g_unix_fd_add(fd_, G_IO_IN, &Connection::on_readable, this);
        deadline_ = g_timeout_add(kConnectionDeadlineMs, &Connection::on_deadline, this);
    }
    ~Connection() {
        if (watch_ != 0) g_source_remove(watch_);
        if (deadline_ != 0) g_source_remove(deadline_);
        ::close(fd_);
        --listener_.connections;
    }

    static gboolean on_deadline(gpointer data) {
        auto* self = static_cast<Connection*>(data);
        self->deadline_ = 0;
        if (!self->handed_on_) delete self;
        // A command still running keeps its connection until it replies.
        return G_SOURCE_REMOVE;
    }

    static gboolean on_readable(gint, GIOCondition, gpointer data) {
        auto* self = static_cast<Connection*>(data);
        return self->read_some() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    }

    // False once the watch is to end (the request is whole, or the connection was dropped).
    bool read_some() {
        char chunk[16 * 1024];
        ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
        if (got > 0) {
            if (request_.size() + static_cast<std::size_t>(got) > kInstanceRequestLimit) return drop();
            request_.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        if (got < 0) return drop();
        watch_ = 0;  // the request is whole: the sender closed its side
        hand_on();
        return false;
    }

    bool drop() {
        watch_ = 0;
        delete this;
        return false;
    }

    void hand_on() {
        auto request = read_instance_request(request_);
        if (!request) return reply({false, "unreadable request"});
        handed_on_ = true;
        // The deadline is for the newcomer, not for the command: a launch may take a while.
        if (deadline_ != 0) g_source_remove(deadline_);
        deadline_ = 0;
        if (request->second_start) {
            listener_.handlers.on_second_start();
            return reply({true, "null"});
        }
        listener_.handlers.on_command(std::move(request->cmd), std::move(request->args), [this](CommandReply answer) {
            run_on_ui_thread([this, answer] { reply({answer.ok, answer.payload}); });
        });
    }

    void reply(const InstanceReply& answer) {
        reply_ = render_instance_reply(answer);
        deadline_ = g_timeout_add(kConnectionDeadlineMs, &Connection::on_deadline, this);
        handed_on_ = false;
        watch_ = g_unix_fd_add(fd_, G_IO_OUT, &Connection::on_writable, this);
    }

    static gboolean on_writable(gint, GIOCondition, gpointer data) {
        auto* self = static_cast<Connection*>(data);
        return self->write_some() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    }

    bool write_some() {
        ssize_t sent = ::send(fd_, reply_.data() + written_, reply_.size() - written_, MSG_NOSIGNAL);
        if (sent < 0 && (errno == EINTR || errno == EAGAIN)) return true;
        if (sent > 0) written_ += static_cast<std::size_t>(sent);
        if (sent > 0 && written_ < reply_.size()) return true;
        return drop();  // all written, or the newcomer is gone
    }

    Listener& listener_;
    int fd_;
    guint watch_ = 0;
    guint deadline_ = 0;
    bool handed_on_ = false;
    std::string request_;
    std::string reply_;
    std::size_t written_ = 0;
};

gboolean on_connection(gint fd, GIOCondition, gpointer data) {
    auto* listener = static_cast<Listener*>(data);
    for (;;) {
        int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0) return G_SOURCE_CONTINUE;
        // The folder is private to this user; the credentials say so once more.
        if (!peer_is_same_user(peer) || listener->connections >= kMostConnections) {
            ::close(peer);
            continue;
        }
        Connection::start(*listener, peer);
    }
}

}  // namespace

InstanceRole claim_single_instance(std::string_view identifier, InstanceRequestHandlers handlers) {
    auto paths = instance_channel_paths(identifier);
    if (!paths) return InstanceRole::unguarded;
    if (take_instance_lock(paths->lock) < 0) {
        if (errno != EWOULDBLOCK) return InstanceRole::unguarded;
        auto answer = exchange_with_instance(paths->socket, render_instance_request({true, {}, {}}),
                                             std::chrono::seconds(2), std::chrono::seconds(5));
        bool told = answer.ok() && read_instance_reply(answer.value()).has_value();
        return told ? InstanceRole::handed_over : InstanceRole::unguarded;
    }
    // The lock is ours for the life of the process (the kernel drops it if we crash).
    int fd = listen_for_instances(paths->socket);
    if (fd < 0) return InstanceRole::first;  // runs, only without hand-over
    g_unix_fd_add(fd, G_IO_IN, on_connection, new Listener{fd, std::move(handlers)});
    return InstanceRole::first;
}

}  // namespace ostavel
