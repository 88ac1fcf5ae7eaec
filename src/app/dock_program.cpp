#include "app/dock_program.h"

#include "app/command_arguments.h"
#include "app/command_service.h"
#include "app/data_changes.h"
#include "app/reveal_shortcut.h"
#include "bridge_contract.h"
#include "core/data/autostart_sync.h"
#include "core/data/settings_store.h"
#include "core/diagnostics.h"
#include "core/dock/dock_events.h"
#include "core/dock/tray_menu.h"
#include "core/shell_config.h"

#include <thread>

namespace ostavel {
namespace {

TrayIconSetup tray_setup(DockController& dock, ExitRequest& exit, std::string_view png) {
    TrayIconSetup tray;
    tray.png = png;
    tray.tooltip = std::string(kTrayTooltip);
    for (const auto& item : kTrayMenu) tray.menu.push_back({std::string(item.id), std::string(item.text)});
    tray.on_left_click = [&dock] { on_tray_mouse(dock, {TrayMouseKind::click, MouseButton::left, ButtonState::up}); };
    tray.on_menu_item = [&dock, &exit](const std::string& id) { on_tray_menu(dock, exit, id); };
    return tray;
}

// The outside-change event's payload for a panel the page closed (the others: data_changes.h).
constexpr std::string_view kPanelClosed = "\"panel-closed\"";

// A command from another program (ostavel-cmd). The page holds its own copy of the pins and
// settings and draws the dock's ribbon and panels, so it is told of each change it did not make;
// the window follows the page, never the other way round: a window at panel thickness without
// a panel drawn in it would be a see-through strip that takes clicks and never hides. So a panel
// opens as the tray's Settings opens it, and closes when the page closes its own and reports it.
void run_outside_command(CommandService& commands, DesktopHost& host, const std::string& name,
                         const std::string& arguments_json, const ReplySink& reply) {
    EventSink& page = host.page_events();
    if (name == "dock_set_panel") {
        CommandArguments args(name, parse_argument_object(arguments_json));
        auto open = args.boolean("open");
        if (args.failed()) return reply({false, args.error()});
        // A hidden dock shows no panel: there is nothing to close, and the page's report of a
        // closed panel would show the window.
        if (*open) {
            commands.dock().show_settings();
        } else if (commands.dock().expanded()) {
            page.emit(contract::kOutsideChangeEvent, kPanelClosed);
        }
        return reply({true, "null"});
    }
    if (name == "dock_set_expanded") {
        return commands.run(name, arguments_json, [&commands, &page, reply](CommandReply answer) {
            if (answer.ok) page.emit(kTrayToggleEvent, expanded_payload(commands.dock().expanded()));
            reply(std::move(answer));
        });
    }
    // The page did not make this change: it reads the data again.
    commands.run(name, arguments_json, after_data_change(name, reply, [&page](std::string_view what) {
                     page.emit(contract::kOutsideChangeEvent, what);
                 }));
}

int fail(DesktopHost& host, const std::string& why) {
    report("error while running the application: " + why);
    host.tell_start_failed(why);
    return 1;
}

}  // namespace

int run_dock_program(DesktopHost& host, OsPorts os, std::string_view tray_png) {
    auto folder = os.files.data_folder();
    Settings settings = load_settings(data_paths(folder).settings);
    startup_mark("settings-loaded");

    // A later copy only reveals this one's dock, once the dock exists; a command from
    // ostavel-cmd runs here, so that this copy stays the one writer of the data files.
    CommandService* running = nullptr;
    InstanceRequestHandlers requests;
    requests.on_second_start = [&running] {
        if (running != nullptr) running->dock().on_second_instance();
    };
    requests.on_command = [&running, &host](std::string name, std::string arguments_json, ReplySink reply) {
        if (running == nullptr) return reply({false, "the dock is still starting"});
        run_outside_command(*running, host, name, arguments_json, reply);
    };
    InstanceRole role = host.claim_single_instance(kAppIdentity.identifier, std::move(requests));
    if (role == InstanceRole::handed_over) return 0;
    startup_mark("single-instance-claimed");

    if (Status opened = host.open(); !opened.ok()) return fail(host, opened.error());
    startup_mark("display-opened");
    // The shared state and the pool live as long as the process and are never destroyed: a pool
    // job may be stuck in a start that never returns, and Quit does not wait for it (nothing is
    // left unsaved; the process ending ends the job). Kept in a static so that it stays reachable.
    static CommandService* kept = nullptr;
    // The commands take a new shortcut through the grab, so it is made first; a press reaches
    // the dock through `kept`.
    ShortcutGrab& shortcut = host.reveal_shortcut([] {
        if (kept != nullptr) kept->dock().reveal_for_keyboard();
    });
    kept = new CommandService(folder, settings, os, host.desktop(), host.page_events(), shortcut, 2,
                              [&host](std::string_view) { host.data_changed(); });
    CommandService& commands = *kept;
    DockController& dock = commands.dock();
    dock.check_full_screen_with(host.full_screen_check());

    Status window = host.create_dock_window(
        [&commands](std::string name, std::optional<ArgumentObject> args, ReplySink reply) {
            commands.run(name, std::move(args), reply);
        },
        [&dock] { dock.hide_and_tell(); });
    if (!window.ok()) return fail(host, window.error());
    dock.place_at_start();
    startup_mark("dock-window-created");
    if (Status held = hold_reveal_shortcut(shortcut, settings.revealShortcut); !held.ok()) {
        report("the reveal shortcut is not held: " + held.error());
    }
    // The edge works as soon as there is a window to show; the page goes on loading meanwhile.
    std::jthread watcher = start_edge_watcher(dock, commands.clock(), host.watcher_pauses());
    startup_mark("watcher-started");

    if (Status tray = host.create_tray_icon(tray_setup(dock, host.exit_request(), tray_png)); !tray.ok()) {
        return fail(host, tray.error());
    }
    startup_mark("tray-icon-created");
    resync_autostart(os.autostart, settings.autostart);

    running = &commands;
    host.run_event_loop();
    running = nullptr;
    return 0;
}

}  // namespace ostavel
