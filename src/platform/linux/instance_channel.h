#pragma once
// The instance channel on Linux: a lock file that the running dock holds and a Unix socket
// where it listens, both in a folder that only this user can use. Only the socket part lives
// here; each side's waiting (a main loop, a blocking call) is its own.

#include "text/result.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ostavel {

// $XDG_RUNTIME_DIR when it is a folder of this user that nobody else may enter, else a folder of
// our own in /tmp held to the same rule; nothing when neither is.
std::optional<std::filesystem::path> private_runtime_folder();

struct InstanceChannelPaths {
    std::filesystem::path lock;
    std::filesystem::path socket;
};

// The lock and socket named after the application identifier, in the private runtime folder.
std::optional<InstanceChannelPaths> instance_channel_paths(std::string_view identifier);

// Takes the instance lock without waiting: its descriptor, held until the process ends; -1 when
// another process holds it (errno EWOULDBLOCK) or it cannot be taken.
int take_instance_lock(const std::filesystem::path& lock);
// Whether some process holds the lock now.
bool instance_lock_held(const std::filesystem::path& lock);

// A non-blocking listening socket at `socket` with a backlog for bursts of newcomers, replacing a
// stale one; -1 on failure.
int listen_for_instances(const std::filesystem::path& socket);

// Whether the process at the other end of the connected socket `fd` runs as this user.
bool peer_is_same_user(int fd);

// One exchange with the listener at `socket`: connect (retrying for `connect_patience` while it
// is not listening yet or its backlog is full), check that the listener runs as this user, send
// `request`, close the sending side and read the whole reply. Waits at most `answer_deadline`
// for the request to be taken and the reply to come.
Result<std::string> exchange_with_instance(const std::filesystem::path& socket, std::string_view request,
                                           std::chrono::milliseconds connect_patience,
                                           std::chrono::milliseconds answer_deadline);

}  // namespace ostavel
