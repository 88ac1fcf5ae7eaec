#include "app/command_router.h"

#include "app/command_arguments.h"
#include "core/pin_store.h"
#include "core/settings_store.h"

#include <array>

namespace ostavel {
namespace {

using Body = CommandReply (*)(CommandContext&, CommandArguments&);

CommandReply success(std::string json) { return {true, std::move(json)}; }
CommandReply failure(std::string text) { return {false, std::move(text)}; }
CommandReply argument_failure(const CommandArguments& args) { return failure(args.error()); }
CommandReply null_or_failure(const Status& status) { return status.ok() ? success("null") : failure(status.error()); }

CommandReply not_available_yet(CommandContext&, CommandArguments&) { return failure("not available yet"); }

CommandReply pins_list(CommandContext& c, CommandArguments&) {
    return success(render_pins(list_pins(c.state.data_dir), JsonStyle::compact));
}

CommandReply pins_add(CommandContext& c, CommandArguments& args) {
    auto target = args.text("target");
    if (args.failed()) return argument_failure(args);
    auto pin = add_pin(c.state.data_dir, *target);
    return pin.ok() ? success(render_pin(pin.value(), JsonStyle::compact)) : failure(pin.error());
}

CommandReply pins_update(CommandContext& c, CommandArguments& args) {
    auto pin = args.pin("pin");
    if (args.failed()) return argument_failure(args);
    return null_or_failure(update_pin(c.state.data_dir, *pin));
}

CommandReply pins_remove(CommandContext& c, CommandArguments& args) {
    auto id = args.text("id");
    if (args.failed()) return argument_failure(args);
    return null_or_failure(remove_pin(c.state.data_dir, *id));
}

CommandReply pins_reorder(CommandContext& c, CommandArguments& args) {
    auto ids = args.texts("ids");
    if (args.failed()) return argument_failure(args);
    return null_or_failure(reorder_pins(c.state.data_dir, *ids));
}

CommandReply settings_get(CommandContext& c, CommandArguments&) {
    return success(render_settings(settings_snapshot(c.state), JsonStyle::compact));
}

CommandReply settings_set(CommandContext& c, CommandArguments& args) {
    auto settings = args.settings("settings");
    if (args.failed()) return argument_failure(args);
    return null_or_failure(apply_settings(c.state, std::move(*settings)));
}

// Argument checks of the commands whose bodies belong to the launcher, the scans and the dock.
CommandReply pin_launch(CommandContext& c, CommandArguments& args) {
    args.text("id");
    return args.failed() ? argument_failure(args) : not_available_yet(c, args);
}

CommandReply dock_set_expanded(CommandContext& c, CommandArguments& args) {
    args.boolean("expanded");
    return args.failed() ? argument_failure(args) : not_available_yet(c, args);
}

CommandReply dock_set_panel(CommandContext& c, CommandArguments& args) {
    args.boolean("open");
    return args.failed() ? argument_failure(args) : not_available_yet(c, args);
}

CommandReply open_external(CommandContext& c, CommandArguments& args) {
    args.text("url");
    return args.failed() ? argument_failure(args) : not_available_yet(c, args);
}

struct Command {
    std::string_view name;
    Body body;
};

constexpr std::array<Command, 13> kCommands{{
    {"pins_list", pins_list},
    {"pins_add", pins_add},
    {"pins_update", pins_update},
    {"pins_remove", pins_remove},
    {"pins_reorder", pins_reorder},
    {"pin_launch", pin_launch},
    {"settings_get", settings_get},
    {"settings_set", settings_set},
    {"dock_set_expanded", dock_set_expanded},
    {"dock_set_panel", dock_set_panel},
    {"open_external", open_external},
    {"apps_scan", not_available_yet},
    {"places_scan", not_available_yet},
}};

const Command* find_command(std::string_view name) {
    for (const auto& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

}  // namespace

bool is_command_name(std::string_view name) { return find_command(name) != nullptr; }

void route_command(CommandContext& context, std::string_view name, std::string_view arguments_json,
                   const ReplySink& reply) {
    const Command* command = find_command(name);
    if (command == nullptr) {
        reply(failure("command " + std::string(name) + " not found"));
        return;
    }
    CommandArguments args(name, arguments_json);
    reply(args.failed() ? argument_failure(args) : command->body(context, args));
}

}  // namespace ostavel
