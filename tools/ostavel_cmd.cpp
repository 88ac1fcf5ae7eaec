// ostavel-cmd [--direct] COMMAND [JSON-OBJECT]: runs one command exactly as the page would.
// When a dock runs for this user, the command goes to it, so that the dock stays the one
// writer of the data files and the dock commands act on the real dock; otherwise (or with
// --direct) it runs here, against the data folder the dock itself would use. Scripts, tests
// and benchmarks reach the backend through it.

#include "app/command_service.h"
#include "app/headless_ports.h"
#include "app/instance_message.h"
#include "core/data/settings_store.h"
#include "core/shell_config.h"
#include "platform/running_dock.h"
#include "platform/system_ports.h"

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

constexpr int kUsageError = 2;

int usage() {
    std::cerr << "usage: ostavel-cmd [--direct] COMMAND [JSON-OBJECT]\n";
    return kUsageError;
}

ostavel::CommandReply run_here(std::string_view name, std::string_view arguments) {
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
    return std::move(*result);
}

// The running dock's reply; nothing when no dock runs.
std::optional<ostavel::CommandReply> run_in_dock(std::string_view name, std::string_view arguments) {
    std::string request = ostavel::render_instance_request({false, std::string(name), std::string(arguments)});
    auto answer = ostavel::ask_running_dock(ostavel::kAppIdentity.identifier, request);
    if (!answer) return std::nullopt;
    if (!answer->ok()) return ostavel::CommandReply{false, answer->error() + " (--direct runs the command here)"};
    auto reply = ostavel::read_instance_reply(answer->value());
    if (!reply) return ostavel::CommandReply{false, "the running dock gave an unreadable reply"};
    return ostavel::CommandReply{reply->ok, std::move(reply->payload)};
}

}  // namespace

int run(const std::vector<std::string>& words) {
    std::size_t first = 1;
    bool direct = words.size() > 1 && words[1] == "--direct";
    if (direct) ++first;
    std::size_t count = words.size() - first;
    if (count < 1 || count > 2) return usage();
    std::string_view name = words[first];
    std::string_view arguments = count == 2 ? std::string_view(words[first + 1]) : "{}";

    std::optional<ostavel::CommandReply> reply;
    if (!direct) reply = run_in_dock(name, arguments);
    if (!reply) reply = run_here(name, arguments);

    if (reply->ok) {
        std::cout << reply->payload << '\n';
        return 0;
    }
    std::cerr << reply->payload << '\n';
    return 1;
}

#ifdef _WIN32
// Windows hands over the words as UTF-16 (the narrow ones are in the ANSI code page); the output
// is UTF-8 with plain line feeds, as on every other system.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i) {
        int length = static_cast<int>(wcslen(argv[i]));
        int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], length, nullptr, 0, nullptr, nullptr);
        std::string word(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], length, word.data(), size, nullptr, nullptr);
        words.push_back(std::move(word));
    }
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return run(words);
}
#else
int main(int argc, char** argv) { return run({argv, argv + argc}); }
#endif
