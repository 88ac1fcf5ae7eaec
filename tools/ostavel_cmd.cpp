// ostavel-cmd COMMAND [JSON-OBJECT]: runs one command exactly as the page would, against the
// data folder the program itself would use. Scripts, tests and benchmarks reach the backend
// through it.

#include "app/command_router.h"
#include "app/system_clock.h"
#include "app/thread_pool.h"
#include "app/headless_ports.h"
#include "core/data_folder.h"
#include "core/settings_store.h"
#include "platform/linux/linux_ports.h"

#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <optional>

namespace {

constexpr int kUsageError = 2;

int usage() {
    std::cerr << "usage: ostavel-cmd COMMAND [JSON-OBJECT]\n";
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return usage();
    std::string_view name = argv[1];
    std::string_view arguments = argc == 3 ? argv[2] : "{}";

    auto folder = ostavel::data_dir();
    ostavel::AppState state(folder, ostavel::load_settings(ostavel::data_paths(folder).settings));

    // The system's real facilities, but no desktop host: no dock window and no page. The program
    // that starts with the login is the dock beside this one.
    ostavel::SystemSteadyClock clock;
    ostavel::LinuxPorts system(ostavel::program_beside_self("ostavel"));
    ostavel::HeadlessDesktop desktop;
    ostavel::NoPage page;
    ostavel::ThreadPool pool(1);  // last, so that it is joined before what its job uses goes away
    ostavel::CommandContext context{state,
                                    desktop,
                                    page,
                                    system.autostart,
                                    system.places,
                                    {clock, system.processes, system.windows, system.shortcuts, system.starter,
                                     ostavel::freedesktop_shortcuts()},
                                    pool};

    // Asynchronous commands reply from another thread: wait for the one reply.
    std::mutex lock;
    std::condition_variable replied;
    std::optional<ostavel::CommandReply> result;
    ostavel::route_command(context, name, arguments, [&](ostavel::CommandReply reply) {
        std::lock_guard guard(lock);
        result = std::move(reply);
        replied.notify_one();
    });
    std::unique_lock guard(lock);
    replied.wait(guard, [&] { return result.has_value(); });

    if (result->ok) {
        std::cout << result->payload << '\n';
        return 0;
    }
    std::cerr << result->payload << '\n';
    return 1;
}
