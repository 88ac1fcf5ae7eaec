// ostavel-cmd COMMAND [JSON-OBJECT]: runs one command exactly as the page would, against the
// data folder the program itself would use. Scripts, tests and benchmarks reach the backend
// through it.

#include "app/command_service.h"
#include "app/headless_ports.h"
#include "core/settings_store.h"
#include "platform/system_ports.h"

#include <condition_variable>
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

    // The system's real facilities, but no desktop host: no dock window and no page. The program
    // that starts with the login is the dock beside this one.
    ostavel::SystemPorts system(ostavel::dock_program_path());
    ostavel::OsPorts os = system.ports();
    auto folder = os.files.data_folder();
    ostavel::HeadlessDesktop desktop;
    ostavel::NoPage page;
    ostavel::CommandService commands(folder, ostavel::load_settings(ostavel::data_paths(folder).settings), os, desktop,
                                     page, 1);

    // Asynchronous commands reply from another thread: wait for the one reply.
    std::mutex lock;
    std::condition_variable replied;
    std::optional<ostavel::CommandReply> result;
    commands.run(name, arguments, [&](ostavel::CommandReply reply) {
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
