#include "app/command_router.h"

#include "app/command_arguments.h"
#include "app/data_changes.h"
#include "bridge_contract.h"
#include "app/reveal_shortcut.h"
#include "core/data/settings_store.h"
#include "core/discovery/apps_scan.h"
#include "core/discovery/places_scan.h"
#include "core/launching/open_target.h"
#include "core/launching/running_processes.h"
#include "core/pins/pin_store.h"

#include <array>
#include <exception>

namespace ostavel {
namespace {

using Body = CommandReply (*)(CommandContext&, CommandArguments&);
using AsyncBody = void (*)(CommandContext&, CommandArguments&, const ReplySink&);

CommandReply success(std::string json) { return {true, std::move(json)}; }
CommandReply failure(std::string text) { return {false, std::move(text)}; }
CommandReply argument_failure(const CommandArguments& args) { return failure(args.error()); }
CommandReply null_or_failure(const Status& status) { return status.ok() ? success("null") : failure(status.error()); }

// Each command's argument, named once: its body reads it by the key and the help shows it. The
// examples are in the form of the desktop's own paths.
#ifdef _WIN32
constexpr CommandArgument kTarget{"target", "PATH", R"("C:/Users/me/Documents")"};
constexpr CommandArgument kPin{
    "pin", "PIN",
    R"({"id":"6f1c2a4e-9b3d-4e7a-8c5f-0a1b2c3d4e5f","label":"Docs","kind":"folder","target":"C:/Users/me/Documents"})"};
#else
constexpr CommandArgument kTarget{"target", "PATH", R"("/home/me/Documents")"};
constexpr CommandArgument kPin{
    "pin", "PIN",
    R"({"id":"6f1c2a4e-9b3d-4e7a-8c5f-0a1b2c3d4e5f","label":"Docs","kind":"folder","target":"/home/me/Documents"})"};
#endif
constexpr CommandArgument kId{"id", "ID", R"("6f1c2a4e-9b3d-4e7a-8c5f-0a1b2c3d4e5f")"};
constexpr CommandArgument kIds{"ids", "[ID, ...]",
                               R"(["0b7d9e21-5c4a-4f3e-9d2b-7a6c5e4f3a21","6f1c2a4e-9b3d-4e7a-8c5f-0a1b2c3d4e5f"])"};
constexpr CommandArgument kSettings{"settings", "SETTINGS", R"({"edge":"left"})"};
constexpr CommandArgument kExpanded{"expanded", "true|false", "true"};
constexpr CommandArgument kOpen{"open", "true|false", "true"};
constexpr CommandArgument kUrl{"url", "URL", R"("https://example.org/")"};

// Runs `work` on the blocking pool and replies from there. A task that breaks down, or that the
// pool cannot take, fails the call with "{task} task failed: {why}".
template <class Work>
void reply_from_pool(BlockingPool& pool, std::string_view task, const ReplySink& reply, Work work) {
    std::string failed = std::string(task) + " task failed: ";
    Status submitted = pool.submit([failed, reply, work = std::move(work)]() mutable {
        CommandReply answer;
        try {
            answer = work();
        } catch (const std::exception& breakdown) {
            answer = failure(failed + breakdown.what());
        } catch (...) {
            answer = failure(failed + "unknown failure");
        }
        reply(std::move(answer));
    });
    if (!submitted.ok()) reply(failure(failed + submitted.error()));
}

CommandReply pins_list(CommandContext& c, CommandArguments&) {
    return success(render_pins(list_pins(c.state.data_dir), JsonStyle::compact));
}

CommandReply pins_add(CommandContext& c, CommandArguments& args) {
    auto target = args.text(kTarget.key);
    if (args.failed()) return argument_failure(args);
    auto pin = add_pin(c.data_folder(), c.os.random, *target, c.os.shortcut_traits, c.os.shortcuts);
    return pin.ok() ? success(render_pin(pin.value(), JsonStyle::compact)) : failure(pin.error());
}

CommandReply pins_update(CommandContext& c, CommandArguments& args) {
    auto pin = args.pin(kPin.key);
    if (args.failed()) return argument_failure(args);
    return null_or_failure(update_pin(c.data_folder(), *pin));
}

CommandReply pins_remove(CommandContext& c, CommandArguments& args) {
    auto id = args.text(kId.key);
    if (args.failed()) return argument_failure(args);
    return null_or_failure(remove_pin(c.data_folder(), *id));
}

CommandReply pins_reorder(CommandContext& c, CommandArguments& args) {
    auto ids = args.texts(kIds.key);
    if (args.failed()) return argument_failure(args);
    return null_or_failure(reorder_pins(c.data_folder(), *ids));
}

void pin_launch(CommandContext& c, CommandArguments& args, const ReplySink& reply) {
    auto id = args.text(kId.key);
    if (args.failed()) return reply(argument_failure(args));
    // Queued behind the data commands that came before it, so that a pin changed just before is
    // launched as changed; the launch itself, which may take its time, runs on the pool.
    Status queued = c.data_files.submit([&c, reply, id = std::move(*id)] {
        reply_from_pool(c.pool, "launch", reply, [&state = c.state, ports = c.launch(), id] {
            return success(render_launch_outcome(ostavel::pin_launch(state.data_dir, state.launches, ports, id)));
        });
    });
    if (!queued.ok()) reply(failure("launch task failed: " + queued.error()));
}

// Asked every few seconds while the dock shows: one process snapshot answers for every pin, on
// the pool, so that a slow walk of the process list holds up neither the window nor the data files.
// The pins and their shortcuts are read again only when they may have changed.
void pins_running(CommandContext& c, CommandArguments&, const ReplySink& reply) {
    reply_from_pool(c.pool, "pins_running", reply, [&c] {
        auto pinned = c.state.pinned_programs.current(c.state.data_dir, c.os.shortcuts, c.os.shortcut_traits);
        return success(render_pin_ids(running_pins(c.os.processes, pinned)));
    });
}

CommandReply settings_get(CommandContext& c, CommandArguments&) {
    return success(render_settings(c.state.settings.get(), JsonStyle::compact));
}

CommandReply settings_set(CommandContext& c, CommandArguments& args) {
    auto settings = args.settings(kSettings.key);
    if (args.failed()) return argument_failure(args);
    // A combination that cannot be held is refused before anything is saved, so that the panel
    // can say why; one left as it was is not asked again.
    if (settings->revealShortcut != c.state.settings.get().revealShortcut) {
        if (Status held = hold_reveal_shortcut(c.shortcut, settings->revealShortcut); !held.ok()) {
            return failure(held.error());
        }
    }
    return null_or_failure(apply_settings(c.state.settings, c.data_folder(), c.os.autostart, c.dock, std::move(*settings)));
}

CommandReply dock_set_expanded(CommandContext& c, CommandArguments& args) {
    auto expanded = args.boolean(kExpanded.key);
    if (args.failed()) return argument_failure(args);
    c.dock.set_expanded(*expanded);
    return success("null");
}

CommandReply dock_set_panel(CommandContext& c, CommandArguments& args) {
    auto open = args.boolean(kOpen.key);
    if (args.failed()) return argument_failure(args);
    c.dock.set_panel(*open);
    return success("null");
}

CommandReply open_external(CommandContext& c, CommandArguments& args) {
    auto url = args.text(kUrl.key);
    if (args.failed()) return argument_failure(args);
    return null_or_failure(ostavel::open_external(c.os.starter, *url));
}

void apps_scan(CommandContext& c, CommandArguments&, const ReplySink& reply) {
    AppScanPorts ports{c.os.places, c.os.shortcuts, c.os.shortcut_traits};
    reply_from_pool(c.pool, "apps_scan", reply,
                    [ports] { return success(render_scan_entries(ostavel::apps_scan(ports))); });
}

CommandReply places_scan(CommandContext& c, CommandArguments&) {
    return success(render_scan_entries(ostavel::places_scan(c.os.places)));
}

// Where a command's body runs.
enum class Runs {
    here,        // on the caller's thread, replying before route_command returns
    data_files,  // on the data-file thread, one at a time in the order the calls came
    itself,      // the asynchronous body replies when its own work ends
};

struct Command {
    std::string_view name;
    Runs runs = Runs::here;
    const CommandArgument* argument = nullptr;  // none for a command without one
    Body body = nullptr;
    AsyncBody async_body = nullptr;
};

constexpr std::array<Command, 14> kCommands{{
    {"pins_list", Runs::data_files, nullptr, pins_list},
    {"pins_add", Runs::data_files, &kTarget, pins_add},
    {"pins_update", Runs::data_files, &kPin, pins_update},
    {"pins_remove", Runs::data_files, &kId, pins_remove},
    {"pins_reorder", Runs::data_files, &kIds, pins_reorder},
    {"pin_launch", Runs::itself, &kId, nullptr, pin_launch},
    {"pins_running", Runs::itself, nullptr, nullptr, pins_running},
    // The settings in memory are read in turn with their changes, so that a read sees every
    // change asked for before it.
    {"settings_get", Runs::data_files, nullptr, settings_get},
    {"settings_set", Runs::data_files, &kSettings, settings_set},
    {"dock_set_expanded", Runs::here, &kExpanded, dock_set_expanded},
    {"dock_set_panel", Runs::here, &kOpen, dock_set_panel},
    {"open_external", Runs::here, &kUrl, open_external},
    {"apps_scan", Runs::itself, nullptr, nullptr, apps_scan},
    {"places_scan", Runs::here, nullptr, places_scan},
}};

// The table holds exactly the contract's commands, in its order: a name added to or dropped
// from bridge_contract.json without its body here stops the build.
constexpr bool names_follow_contract() {
    if (kCommands.size() != contract::kCommands.size()) return false;
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        if (kCommands[i].name != contract::kCommands[i]) return false;
    }
    return true;
}
static_assert(names_follow_contract(), "the command table differs from bridge_contract.json");

const Command* find_command(std::string_view name) {
    for (const auto& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

}  // namespace

bool is_command_name(std::string_view name) { return find_command(name) != nullptr; }

std::string unknown_command(std::string_view name) { return "Unknown command: " + std::string(name); }

std::vector<CommandUsage> command_usages() {
    std::vector<CommandUsage> usages;
    for (const auto& command : kCommands) {
        usages.push_back({command.name, command.argument ? std::optional(*command.argument) : std::nullopt});
    }
    return usages;
}

void route_command(CommandContext& context, std::string_view name, std::string_view arguments_json,
                   const ReplySink& reply) {
    route_command(context, name, parse_argument_object(arguments_json), reply);
}

void route_command(CommandContext& context, std::string_view name, std::optional<ArgumentObject> arguments,
                   const ReplySink& reply) {
    const Command* command = find_command(name);
    if (command == nullptr) {
        reply(failure(unknown_command(name)));
        return;
    }
    CommandArguments args(name, std::move(arguments));
    if (args.failed()) return reply(argument_failure(args));
    switch (command->runs) {
        case Runs::here:
            return reply(command->body(context, args));
        case Runs::data_files: {
            auto changing = after_data_change(name, reply, [&context](std::string_view what) {
                // The pins running are told from the pinned programs last read, until a change.
                if (what == kPinsChanged) context.state.pinned_programs.forget();
                if (context.data_changed) context.data_changed(what);
            });
            return reply_from_pool(
                context.data_files, command->name, changing,
                [&context, body = command->body, args = std::move(args)]() mutable { return body(context, args); });
        }
        case Runs::itself:
            return command->async_body(context, args, reply);
    }
}

}  // namespace ostavel
