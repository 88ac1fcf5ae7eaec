#include "platform/linux/detached_spawn.h"

#include "platform/linux/child_streams.h"
#include "platform/linux/os_error.h"
#include "platform/linux/own_environment.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <thread>

namespace ostavel {
namespace {

// Owns the spawn attributes and file actions for the length of one spawn.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // The child starts as a fresh session with every signal at its default and none blocked,
    // whatever the dock's threads had arranged for themselves; a terminal's Ctrl+C aimed at
    // the dock does not reach it.
    int detach() {
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        return posix_spawnattr_setflags(&attributes_,
                                        POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    // The child gets its three standard streams and nothing else: a descriptor we were handed
    // without close-on-exec (a shell's `3>&1` inside `$(...)`) would keep whoever reads its other
    // end waiting for the child's whole life.
    int connect(const ChildStreams& streams) {
        const int wanted[] = {streams.input(), streams.output(), streams.error()};
        for (int fd = 0; fd < 3; ++fd) {
            if (wanted[fd] < 0) continue;
            if (int failed = posix_spawn_file_actions_adddup2(&actions_, wanted[fd], fd); failed != 0) return failed;
        }
        return posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    int change_folder(const std::string& folder) {
        return posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
    }

    const posix_spawnattr_t* attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

}  // namespace

Status spawn_detached(const std::string& program, const std::vector<std::string>& words,
                      const std::optional<std::string>& working_folder) {
    // A relative program names a file from our folder, not from the child's new one.
    std::error_code error;
    std::string path = working_folder ? std::filesystem::absolute(program, error).string() : program;
    if (error) return Error{os_error_text(error)};

    SpawnSetup setup;
    if (int failed = setup.detach(); failed != 0) return Error{os_error_text(failed)};
    ChildStreams streams;
    if (streams.input() < 0) return Error{os_error_text(errno)};
    if (int failed = setup.connect(streams); failed != 0) return Error{os_error_text(failed)};
    if (working_folder) {
        if (int failed = setup.change_folder(*working_folder); failed != 0) return Error{os_error_text(failed)};
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment_for_programs();
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t child = 0;
    if (int failed = posix_spawn(&child, path.c_str(), setup.actions(), setup.attributes(), argv.data(), envp.data());
        failed != 0) {
        return Error{os_error_text(failed)};
    }
    // Someone has to collect the exit status, or the ended child stays a zombie for as long as
    // the dock runs. Should the dock end first, init adopts the child.
    std::thread([child] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

}  // namespace ostavel
