// The instance channel's folder, lock and socket, against the real system.

#include "platform/linux/instance_channel.h"
#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <string>

namespace ostavel {
namespace {

// Exercises the single-instance plumbing with real folders, file locks and Unix sockets instead of
// fakes. Each test works in a temporary folder, so the paths it locks or listens on are its own.
// The two socket tests fork a child that plays the listening instance while the parent makes the
// exchange and then reaps the child. Cases that need a second user depend on running as root,
// because only root can give folders away or change identity.
constexpr uid_t kNobody = 65534;

class InstanceChannel : public ::testing::Test {
protected:
    std::filesystem::path folder(const std::string& name, mode_t mode) {
        auto path = temp_ / name;
        std::filesystem::create_directory(path);
        // Set separately because the mode of a newly created folder is narrowed by the umask:
        // under 022 a wanted 0777 would come out as 0755.
        chmod(path.c_str(), mode);
        return path;
    }

    testing::TempFolder temp_;
    testing::ScopedEnvironment environment_;
};

TEST_F(InstanceChannel, OnlyAPrivateRuntimeFolderOfOursIsUsed) {
    // The user id keeps users apart in the shared /tmp: uid 1000 gets /tmp/ostavel-1000.
    auto fallback = std::filesystem::path("/tmp/ostavel-" + std::to_string(getuid()));
    auto own = folder("own", 0700);
    std::filesystem::create_directory_symlink(own, temp_ / "link");
    // Only an absolute, existing, real folder with no group or other access is accepted. 0750
    // already fails, and so does a link, even though it leads to the folder accepted in the first
    // row.
    struct Case {
        std::optional<std::string> runtime;
        std::filesystem::path used;
    } cases[] = {
        {own.string(), own},
        {folder("shared", 0777).string(), fallback},
        {folder("readable", 0750).string(), fallback},
        {(temp_ / "link").string(), fallback},
        {(temp_ / "missing").string(), fallback},
        {"relative/run", fallback},
        {std::nullopt, fallback},
    };
    for (const auto& c : cases) {
        environment_.set("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(private_runtime_folder(), c.used) << c.runtime.value_or("(unset)");
    }
    // The mode is the accepted 0700 here, so the owner alone causes the refusal.
    if (getuid() == 0) {
        auto foreign = folder("foreign", 0700);
        ASSERT_EQ(chown(foreign.c_str(), kNobody, kNobody), 0);
        environment_.set("XDG_RUNTIME_DIR", foreign.string());
        EXPECT_EQ(private_runtime_folder(), fallback);
    }
}

TEST_F(InstanceChannel, TheLockIsSeenHeldOnlyWhileTaken) {
    auto lock = temp_ / "app.lock";
    EXPECT_FALSE(instance_lock_held(lock));
    int held = take_instance_lock(lock);
    ASSERT_GE(held, 0);
    EXPECT_TRUE(instance_lock_held(lock));
    // A second take fails even within the same process, so the lock belongs to the open descriptor
    // and not to the process.
    EXPECT_LT(take_instance_lock(lock), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    // Closing the descriptor is the release; there is no separate unlock call.
    close(held);
    EXPECT_FALSE(instance_lock_held(lock));
}

TEST_F(InstanceChannel, AListenerOfAnotherUserIsNotTalkedTo) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
    chmod(temp_.path().c_str(), 0711);  // so that the other user reaches a folder of its own in it
    auto theirs = folder("theirs", 0700);
    ASSERT_EQ(chown(theirs.c_str(), kNobody, kNobody), 0);
    auto socket_path = theirs / "app.sock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The group is changed first, since after setuid the process would lack the right to change
    // it. Listening starts only afterwards, so the socket belongs to the other user.
    if (child == 0) {
        // Another user's program answers anything with a reply of its own.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
        int fd = listen_for_instances(socket_path);
        (void)!write(ready[1], "x", 1);
        if (fd < 0) _exit(1);
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 5000);
        int peer = accept(fd, nullptr, nullptr);
        (void)!write(peer, R"({"ok":true,"payload":"null"})", 28);
        pause();  // listening on until the test ends it
        _exit(0);
    }
    char byte = 0;
    // Waits for the child's byte, written after its listen call, so the exchange cannot run ahead
    // of the socket.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    auto answer = exchange_with_instance(socket_path, "{}", std::chrono::seconds(2), std::chrono::seconds(2));
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), "the listener runs as another user");
    // The child sits in pause() and would not end by itself.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST_F(InstanceChannel, AnExchangeSendsTheWholeRequestAndReadsTheWholeReply) {
    auto socket_path = temp_ / "app.sock";
    // Opened before the fork, so the child inherits a socket that is already listening and no
    // ready signal is needed.
    int fd = listen_for_instances(socket_path);
    ASSERT_GE(fd, 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Echoes the request back, upper-cased, once the sender closed its side.
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 5000);
        int peer = accept(fd, nullptr, nullptr);
        std::string got;
        char chunk[4096];
        // Ends only when read returns 0, so the sender must shut down its writing side after the
        // request or no reply would come.
        for (ssize_t n; (n = read(peer, chunk, sizeof chunk)) > 0;) got.append(chunk, static_cast<std::size_t>(n));
        for (char& c : got) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        (void)!write(peer, got.data(), got.size());
        // Skips destructors and exit handlers, so the child does not run the fixture's clean-up;
        // exiting also closes the connection, which ends the reply.
        _exit(0);
    }
    // 204800 bytes, at least 50 of the child's 4096-byte reads, so a request or reply cut off
    // after one chunk would show.
    std::string request(200 * 1024, 'a');
    auto answer = exchange_with_instance(socket_path, request, std::chrono::seconds(2), std::chrono::seconds(5));
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_EQ(answer.value(), std::string(200 * 1024, 'A'));
    waitpid(child, nullptr, 0);
    close(fd);

    // Nobody listening: the connection is refused after the patience.
    auto nobody =
        exchange_with_instance(temp_ / "none.sock", "{}", std::chrono::milliseconds(200), std::chrono::seconds(1));
    ASSERT_FALSE(nobody.ok());
    EXPECT_EQ(nobody.error(), "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace ostavel
