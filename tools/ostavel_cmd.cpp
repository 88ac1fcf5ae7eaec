// ostavel-cmd COMMAND [JSON-OBJECT]: runs one command exactly as the page would, against the
// data folder the program itself would use. Scripts, tests and benchmarks reach the backend
// through it.

#include "app/command_router.h"
#include "core/data_folder.h"
#include "core/settings_store.h"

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
    ostavel::CommandContext context{state};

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
