#include "shell/gtk/single_instance.h"

#include "app/instance_requests.h"
#include "platform/linux/glib_owned.h"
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
// At most this many connections are open at once; newcomers beyond them wait in the listening
// socket's backlog until one ends (a silent one at its deadline), rather than piling up
// descriptors or being turned away.
constexpr int kMostConnections = 64;
// How long accepting rests when the process is out of descriptors, instead of spinning on a
// backlog it cannot take.
constexpr guint kAcceptRestMs = 100;

struct Listener {
    int fd;
    InstanceRequestHandlers handlers;
    int connections = 0;
    guint accepting = 0;  // the listening socket's watch; 0 while accepting rests
};

void accept_newcomers(Listener& listener);

// A main-loop source of a connection's, detached from the loop when let go. Held this way, each
// source ends exactly once however the connection ends: no source outlives its connection, and
// none is removed twice.
void detach(GSource* source) {
    g_source_destroy(source);
    g_source_unref(source);
}
using AttachedSource = GOwned<GSource, detach>;

AttachedSource attach(GSource* source, GSourceFunc callback, gpointer data) {
    g_source_set_callback(source, callback, data, nullptr);
    g_source_attach(source, nullptr);
    return AttachedSource(source);
}

// One connection: reads the request, hands it on, writes the reply, all driven by the main loop.
// Its sources are only ever ended by letting go of them, so every callback returns
// G_SOURCE_CONTINUE.
class Connection {
public:
    static void start(Listener& listener, int fd) { new Connection(listener, fd); }

private:
    Connection(Listener& listener, int fd) : listener_(listener), fd_(fd) {
        ++listener_.connections;
        await(G_IO_IN, G_SOURCE_FUNC(on_readable));
    }
    ~Connection() {
        ::close(fd_);
        --listener_.connections;
        accept_newcomers(listener_);
    }

    // The one way a connection ends; its sources go with it. Called from their own callbacks,
    // which the loop keeps alive until they return, and which touch nothing after it.
    void end() { delete this; }

    // Waits for `condition` on the socket, within the deadline, instead of what it waited for.
    void await(GIOCondition condition, GSourceFunc callback) {
        watch_ = attach(g_unix_fd_source_new(fd_, condition), callback, this);
        deadline_ = attach(g_timeout_source_new(kConnectionDeadlineMs), &Connection::on_deadline, this);
    }

    static gboolean on_deadline(gpointer data) {
        static_cast<Connection*>(data)->end();
        return G_SOURCE_CONTINUE;
    }

    static gboolean on_readable(gint, GIOCondition, gpointer data) {
        static_cast<Connection*>(data)->read_some();
        return G_SOURCE_CONTINUE;
    }

    void read_some() {
        char chunk[16 * 1024];
        ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (got > 0 && request_.size() + static_cast<std::size_t>(got) <= kInstanceRequestLimit) {
            request_.append(chunk, static_cast<std::size_t>(got));
            return;
        }
        if (got != 0) return end();  // too long, or the connection failed
        hand_on();                   // the request is whole: the sender closed its side
    }

    void hand_on() {
        // The deadline is for the newcomer, not for the command: a launch may take a while. With
        // nothing to wait for, the connection lasts until the command replies.
        watch_.reset();
        deadline_.reset();
        auto now = answer_instance_request(listener_.handlers, request_, [this](const InstanceReply& answer) {
            run_on_ui_thread([this, answer] { reply(answer); });
        });
        if (now) reply(*now);
    }

    void reply(const InstanceReply& answer) {
        reply_ = render_instance_reply(answer);
        await(G_IO_OUT, G_SOURCE_FUNC(on_writable));
    }

    static gboolean on_writable(gint, GIOCondition, gpointer data) {
        static_cast<Connection*>(data)->write_some();
        return G_SOURCE_CONTINUE;
    }

    void write_some() {
        ssize_t sent = ::send(fd_, reply_.data() + written_, reply_.size() - written_, MSG_NOSIGNAL);
        if (sent < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (sent > 0) written_ += static_cast<std::size_t>(sent);
        if (sent > 0 && written_ < reply_.size()) return;
        end();  // all written, or the newcomer is gone
    }

    Listener& listener_;
    int fd_;
    AttachedSource watch_;
    AttachedSource deadline_;
    std::string request_;
    std::string reply_;
    std::size_t written_ = 0;
};

gboolean end_rest(gpointer data) {
    accept_newcomers(*static_cast<Listener*>(data));
    return G_SOURCE_REMOVE;
}

gboolean on_connection(gint fd, GIOCondition, gpointer data) {
    auto* listener = static_cast<Listener*>(data);
    while (listener->connections < kMostConnections) {
        int peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
        if (peer < 0 && errno == EAGAIN) return G_SOURCE_CONTINUE;
        if (peer < 0) {
            g_timeout_add(kAcceptRestMs, end_rest, listener);
            break;
        }
        // The folder is private to this user; the credentials say so once more.
        if (!peer_is_same_user(peer)) {
            ::close(peer);
            continue;
        }
        Connection::start(*listener, peer);
    }
    // Full, or resting: a connection's end (or the rest's) watches the socket again.
    listener->accepting = 0;
    return G_SOURCE_REMOVE;
}

// Watches the listening socket again, unless it is watched already.
void accept_newcomers(Listener& listener) {
    if (listener.accepting == 0) listener.accepting = g_unix_fd_add(listener.fd, G_IO_IN, on_connection, &listener);
}

}  // namespace

InstanceRole claim_single_instance(std::string_view identifier, InstanceRequestHandlers handlers) {
    auto paths = instance_channel_paths(identifier);
    if (!paths) return InstanceRole::unguarded;
    if (take_instance_lock(paths->lock) < 0) {
        if (errno != EWOULDBLOCK) return InstanceRole::unguarded;
        auto answer =
            exchange_with_instance(paths->socket, second_start_request(), std::chrono::seconds(2), std::chrono::seconds(5));
        return second_start_taken(answer) ? InstanceRole::handed_over : InstanceRole::unguarded;
    }
    // The lock is ours for the life of the process (the kernel drops it if we crash).
    int fd = listen_for_instances(paths->socket);
    if (fd < 0) return InstanceRole::first;  // runs, only without hand-over
    accept_newcomers(*new Listener{fd, std::move(handlers)});
    return InstanceRole::first;
}

}  // namespace ostavel
