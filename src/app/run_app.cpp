/*
 * Starts the GTK dock program and runs it until an exit is requested. run_app loads the settings
 * and claims the single instance before it opens the display, then builds one DesktopApp, which
 * owns the state, the ports, the window, the tray icon and the threads. Calls of the page come in
 * through the bridge and go to the command router with the shared context; tray clicks and second
 * starts act on the dock directly. When gtk_main returns, the DesktopApp is destroyed and its
 * threads are joined.
 */
#include "app/run_app.h"

#include "app/command_router.h"
#include "app/system_clock.h"
#include "app/thread_pool.h"
#include "core/autostart_sync.h"
#include "core/data_folder.h"
#include "core/dock_operations.h"
#include "core/edge_watcher.h"
#include "core/settings_store.h"
#include "core/shell_config.h"
#include "core/shortcut_traits.h"
#include "core/tray_menu.h"
#include "platform/linux/linux_ports.h"
#include "shell/gtk/dock_window.h"
#include "shell/gtk/embedded_files.h"
#include "shell/gtk/page_bridge.h"
#include "shell/gtk/pointer_motion_pause.h"
#include "shell/gtk/single_instance.h"
#include "shell/gtk/tray_icon.h"
#include "shell/gtk/ui_scheme.h"
#include "shell/gtk/ui_thread.h"
#include "shell/gtk/x11_desktop.h"

#include <gtk/gtk.h>

#include <iostream>
#include <memory>
#include <thread>

namespace ostavel {
namespace {

class GtkExitRequest final : public ExitRequest {
public:
    void request_exit() override {
        // gtk_main_quit has to act on the loop that gtk_main runs, so it is passed to the UI
        // thread; run_app then goes on after gtk_main and returns 0.
        run_on_ui_thread([] { gtk_main_quit(); });
    }
};

// This program's own path, for the start-with-login entry.
std::optional<std::string> own_program() {
    std::error_code error;
    // On Linux this link names the running executable, whatever the working directory or argv[0]
    // is.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return path.string();
}

// The 32 × 32 icon compiled into the program; null if it cannot be decoded.
GdkPixbuf* window_icon() {
    const EmbeddedFile* file = find_embedded_file(embedded_icon_files(), "/32x32.png");
    if (file == nullptr) return nullptr;
    // The null means that no function frees the bytes: they belong to the program, and the stream
    // only reads them.
    GInputStream* stream = g_memory_input_stream_new_from_data(file->data, static_cast<gssize>(file->size), nullptr);
    GdkPixbuf* image = gdk_pixbuf_new_from_stream(stream, nullptr, nullptr);
    g_object_unref(stream);
    return image;
}

// Everything the running program holds. Members are destroyed in reverse order: the watcher
// and the pool stop before anything they use goes away.
class DesktopApp {
public:
    // Members are built in the order of their declaration, not of this list. context_ is made from
    // state_, desktop_, bridge_, ports_, clock_ and pool_, so it must stay declared after them.
    // `desktop` must not be null, since it is dereferenced here.
    DesktopApp(std::filesystem::path data_folder, Settings settings, std::unique_ptr<X11Desktop> desktop)
        : state_(std::move(data_folder), std::move(settings)),
          ports_(own_program()),
          desktop_(std::move(desktop)),
          bridge_([this](BridgeCall call, GtkPageBridge::Reply reply) { run_command(std::move(call), reply); }),
          context_{state_,
                   *desktop_,
                   bridge_,
                   ports_.autostart,
                   ports_.places,
                   {clock_, ports_.processes, ports_.windows, ports_.shortcuts, ports_.starter,
                    freedesktop_shortcuts()},
                   pool_} {}

    Dock dock() { return context_.dock(); }

    // Call once, before the event loop. The window is built on the bridge's content manager, then
    // made known to the bridge and the desktop before the dock is placed. The watcher starts last,
    // because its thread works on the dock from then on. The first failure of the window or the
    // tray icon ends the set-up.
    Status setup() {
        Settings settings = settings_snapshot(state_);
        auto window = GtkDockWindow::create(bridge_.content_manager());
        if (!window.ok()) return Error{window.error()};
        window_ = std::move(window).value();
        bridge_.attach(window_->web_view(), window_->window());
        desktop_->set_dock_window(window_.get());
        place_dock_at_start(dock());

        auto tray = GtkTrayIcon::create(tray_setup());
        if (!tray.ok()) return Error{tray.error()};
        tray_ = std::move(tray).value();

        resync_autostart(ports_.autostart, settings.autostart);
        pointer_pauses_ = PointerMotionPause::open(nullptr);
        // Without a source of pointer motion the watcher sleeps between its looks instead. Both
        // waiters are members declared before watcher_, so the chosen one outlives the thread that
        // uses it.
        PauseWaiter& pauses = pointer_pauses_ ? static_cast<PauseWaiter&>(*pointer_pauses_) : sleeping_pauses_;
        watcher_ = start_edge_watcher(dock(), clock_, pauses);
        return {};
    }

private:
    void run_command(BridgeCall call, const GtkPageBridge::Reply& reply) {
        // The reply is captured by copy, since a command may answer after this call has returned.
        route_command(context_, call.cmd, ArgumentObject{std::move(call.args), {}},
                      [reply](CommandReply r) { reply(r.ok, std::move(r.payload)); });
    }

    TrayIconSetup tray_setup() {
        TrayIconSetup tray;
        tray.image = window_icon();
        tray.tooltip = std::string(kTrayTooltip);
        for (const auto& item : kTrayMenu) tray.menu.push_back({std::string(item.id), std::string(item.text)});
        tray.on_left_click = [this] {
            // The tray reports only that it was clicked, so the release of the left button is
            // spelled out here for on_tray_mouse.
            on_tray_mouse(dock(), {TrayMouseKind::click, MouseButton::left, ButtonState::up});
        };
        tray.on_menu_item = [this](const std::string& id) { on_tray_menu(dock(), exit_, id); };
        return tray;
    }

    AppState state_;
    SystemSteadyClock clock_;
    LinuxPorts ports_;
    GtkExitRequest exit_;
    std::unique_ptr<X11Desktop> desktop_;
    GtkPageBridge bridge_;
    std::unique_ptr<GtkDockWindow> window_;
    std::unique_ptr<GtkTrayIcon> tray_;
    // With two threads one slow job does not hold up the next, but jobs may overlap and finish out
    // of order.
    ThreadPool pool_{2};
    CommandContext context_;
    std::unique_ptr<PointerMotionPause> pointer_pauses_;
    SleepingPause sleeping_pauses_;
    // Destroying a std::jthread requests a stop and joins, which is how the watcher ends.
    std::jthread watcher_;
};

int fail(const std::string& why) {
    std::cerr << "[ostavel] error while running the application: " << why << '\n';
    return 1;
}

}  // namespace

int run_app(int argc, char** argv) {
    mark_ui_thread();
    auto folder = data_dir();
    Settings settings = load_settings(data_paths(folder).settings);

    // A later copy only reveals this one's dock, set once the dock exists.
    DesktopApp* running = nullptr;
    InstanceRole role = claim_single_instance(kAppIdentity.identifier, [&running] {
        if (running != nullptr) on_second_instance(running->dock());
    });
    // Both other roles go on: an unguarded copy starts just as the first one does.
    if (role == InstanceRole::handed_over) return 0;

    // Unlike gtk_init, this returns false when the display cannot be opened and does not end the
    // process, so the failure is reported by fail.
    if (!gtk_init_check(&argc, &argv)) return fail("cannot open the display");
    auto desktop = X11Desktop::open(nullptr);
    if (!desktop) return fail("cannot open the display");
    register_ui_scheme();

    DesktopApp app(folder, settings, std::move(desktop));
    if (Status ready = app.setup(); !ready.ok()) return fail(ready.error());
    running = &app;
    gtk_main();
    // From here a second start finds null again and does not reach the app, which is destroyed on
    // return.
    running = nullptr;
    return 0;
}

}  // namespace ostavel
