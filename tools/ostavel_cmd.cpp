// ostavel-cmd [--direct] COMMAND [JSON-OBJECT]: runs one command exactly as the page would.
// When a dock runs for this user, the command goes to it, so that the dock stays the one
// writer of the data files and the dock commands act on the real dock; otherwise (or with
// --direct) it runs here, against the data folder the dock itself would use. Scripts, tests
// and benchmarks reach the backend through it.

#include "app/command_arguments.h"
#include "app/command_router.h"
#include "app/command_service.h"
#include "app/headless_ports.h"
#include "app/instance_message.h"
#include "core/data/settings.h"
#include "core/data/settings_store.h"
#include "core/shell_config.h"
#include "platform/running_dock.h"
#include "platform/system_ports.h"
#include "text/json_text.h"
#include "text/result.h"
#include "text/strict_json.h"

#include <algorithm>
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

constexpr std::string_view kUsage = "usage: ostavel-cmd [--direct] COMMAND [JSON-OBJECT]\n";

// An argument object as this system's shell takes it in one word.
std::string shell_word(std::string_view json) {
#ifdef _WIN32
    std::string word = "\"";
    for (char c : json) word += c == '"' ? std::string("\\\"") : std::string(1, c);
    return word + "\"";
#else
    return "'" + std::string(json) + "'";
#endif
}

// The commands with their arguments and an example each, from the command table itself.
std::string help() {
    std::string text(kUsage);
    text +=
        "       ostavel-cmd --help\n\n"
        "Runs one command of the dock exactly as its page would, and prints the JSON reply. When\n"
        "a dock runs for this user, the command runs in it; otherwise, or with --direct, here,\n"
        "on the data folder the dock uses.\n\n"
        "Commands, each with its argument object and an example:\n";
    for (const auto& usage : ostavel::command_usages()) {
        text += "  " + std::string(usage.name);
        std::string example = "ostavel-cmd " + std::string(usage.name);
        if (const auto& argument = usage.argument) {
            text += " {\"" + std::string(argument->key) + "\": " + std::string(argument->form) + "}";
            example +=
                " " + shell_word("{\"" + std::string(argument->key) + "\":" + std::string(argument->example) + "}");
        }
        text += "\n      " + example + "\n";
    }
    text +=
        "\nID is a pin's id and PIN a whole pin, as pins_list prints them. SETTINGS holds any of\n"
        "these keys; the ones left out keep their current values:\n";
    auto settings = ostavel::setting_values();
    std::size_t widest = 0;
    for (const auto& setting : settings) widest = std::max(widest, setting.key.size());
    for (const auto& setting : settings) {
        text +=
            "  " + std::string(setting.key) + std::string(widest + 2 - setting.key.size(), ' ') + setting.values + "\n";
    }
    text +=
        "\nExit status: 0 with the reply on standard output; 1 when the command failed (its error\n"
        "on standard error) or its reply tells of an error (the reply is still printed); 2 for a\n"
        "wrong command line.\n";
    return text;
}

int usage_error(std::string_view problem) {
    std::cerr << problem;
    return kUsageError;
}

std::string not_a_command(std::string_view name) {
    std::string text = ostavel::unknown_command(name) + "\ncommands:";
    for (const auto& usage : ostavel::command_usages()) text += " " + std::string(usage.name);
    return text + "\n(ostavel-cmd --help shows their arguments)\n";
}

ostavel::CommandReply run_here(std::string_view name, std::string_view arguments) {
    // The system's real facilities, but no desktop host: no dock window and no page. The program
    // that starts with the login is the dock beside this one.
    ostavel::SystemPorts system(ostavel::dock_program_path());
    ostavel::OsPorts os = system.ports();
    auto folder = os.files.data_folder();
    ostavel::HeadlessDesktop desktop;
    ostavel::NoPage page;
    ostavel::NoShortcutGrab shortcut;
    ostavel::CommandService commands(folder, ostavel::load_settings(ostavel::data_paths(folder).settings), os, desktop,
                                     page, shortcut, 1);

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

// In the running dock, else here; with `direct` always here.
ostavel::CommandReply run_command(bool direct, std::string_view name, std::string_view arguments) {
    std::optional<ostavel::CommandReply> reply;
    if (!direct) reply = run_in_dock(name, arguments);
    if (!reply) reply = run_here(name, arguments);
    return std::move(*reply);
}

// settings_set takes the whole record, as the page always sends it. From here the keys left out
// keep their current values, read where the command will run, so that {"settings":{"edge":"left"}}
// changes the edge alone. Arguments that the command refuses go as they are, for its own error.
ostavel::Result<std::string> with_current_settings(bool direct, std::string_view arguments) {
    auto object = ostavel::parse_argument_object(arguments);
    if (!object || object->spoiled_keys.count("settings") != 0) return std::string(arguments);
    const ostavel::JsonValue* given = object->members.find("settings");
    if (given == nullptr || !given->is_object()) return std::string(arguments);
    ostavel::CommandReply current = run_command(direct, "settings_get", "{}");
    if (!current.ok) return ostavel::Error{current.payload};
    auto base = ostavel::settings_from_text(current.payload);
    if (!base) return ostavel::Error{"settings_get gave unreadable settings: " + current.payload};
    auto merged = ostavel::settings_over(*base, *given);
    if (!merged.ok()) return std::string(arguments);
    return ostavel::json_object({{"settings", ostavel::render_settings(merged.value(), ostavel::JsonStyle::compact)}},
                                ostavel::JsonStyle::compact);
}

// A reply whose value tells of a failure (a launch outcome with an error), for a script to tell.
bool tells_of_error(std::string_view payload) {
    auto value = ostavel::parse_strict_json(payload);
    return value && value->find("error") != nullptr;
}

}  // namespace

int run(const std::vector<std::string>& words) {
    if (words.size() == 2 && (words[1] == "--help" || words[1] == "-h")) {
        std::cout << help();
        return 0;
    }
    std::size_t first = 1;
    bool direct = words.size() > 1 && words[1] == "--direct";
    if (direct) ++first;
    std::size_t count = words.size() - first;
    if (count < 1 || count > 2) {
        return usage_error(words.size() == 1 ? help()
                                             : std::string(kUsage) + "(ostavel-cmd --help lists the commands)\n");
    }
    std::string_view name = words[first];
    if (!ostavel::is_command_name(name)) return usage_error(not_a_command(name));
    std::string arguments = count == 2 ? words[first + 1] : "{}";
    if (name == "settings_set") {
        auto filled = with_current_settings(direct, arguments);
        if (!filled.ok()) {
            std::cerr << filled.error() << '\n';
            return 1;
        }
        arguments = std::move(filled).value();
    }

    ostavel::CommandReply reply = run_command(direct, name, arguments);
    if (reply.ok) {
        std::cout << reply.payload << '\n';
        return tells_of_error(reply.payload) ? 1 : 0;
    }
    std::cerr << reply.payload << '\n';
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
