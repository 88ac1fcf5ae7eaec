#pragma once
// The fourteen commands the page may call: their names, argument conversion and bodies.

#include "app/app_state.h"
#include "app/command_arguments.h"
#include "core/blocking_pool.h"
#include "core/data/data_file.h"
#include "core/dock/dock_controller.h"
#include "core/dock/host_ports.h"
#include "core/launching/pin_launch.h"
#include "core/os_ports.h"
#include "text/strict_json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

struct CommandReply {
    bool ok = false;
    std::string payload;  // the compact JSON value, or the failure text

    bool operator==(const CommandReply&) const = default;
};

using ReplySink = std::function<void(CommandReply)>;

// What a command body may use besides its arguments.
struct CommandContext {
    AppState& state;
    DockController& dock;
    OsPorts os;
    SteadyClock& clock;
    BlockingPool& pool;
    // One thread for the commands on the data files (and the settings they hold), so that they
    // run one at a time in the order they came, and their waits for a file's lock are never the
    // caller's.
    BlockingPool& data_files;
    // Where a new reveal shortcut is taken before the settings holding it are saved.
    ShortcutGrab& shortcut;
    // Told what a command changed (kPinsChanged or kSettingsChanged) once it succeeded, before
    // its reply, whoever sent it: the dock redraws its picture.
    std::function<void(std::string_view what)> data_changed;

    DataFolder data_folder() const { return {os.files, state.data_dir}; }
    LaunchPorts launch() const {
        return {clock, os.processes, os.windows, os.shortcuts, os.starter, os.files, os.shortcut_traits};
    }
};

bool is_command_name(std::string_view name);

// The failure of a call to a name that is no command, worded as the page's bridge words it.
std::string unknown_command(std::string_view name);

// A command as the command line's help shows it: its name, and its argument when it takes one.
struct CommandUsage {
    std::string_view name;
    std::optional<CommandArgument> argument;
};

// Every command, in the contract's order.
std::vector<CommandUsage> command_usages();

// Runs one call. Every command replies exactly once through `reply`: the dock commands,
// open_external and places_scan before this returns; the pin and settings commands from the
// data-file thread; pin_launch (queued there behind the data commands that came before it),
// pins_running and apps_scan from a thread of the blocking pool. The caller marshals a later
// reply back to its own thread if it must.
void route_command(CommandContext& context, std::string_view name, std::string_view arguments_json,
                   const ReplySink& reply);
// The same for arguments already read from a message; nothing when they were not an object.
void route_command(CommandContext& context, std::string_view name, std::optional<ArgumentObject> arguments,
                   const ReplySink& reply);

}  // namespace ostavel
