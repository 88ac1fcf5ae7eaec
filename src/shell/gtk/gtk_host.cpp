#include "shell/gtk/gtk_host.h"

#include "core/diagnostics.h"
#include "platform/linux/own_environment.h"
#include "shell/gtk/single_instance.h"
#include "shell/gtk/ui_scheme.h"
#include "shell/gtk/ui_thread.h"
#include "shell/page_calls.h"

#include <gtk/gtk.h>

#include <cstdlib>

namespace ostavel {

void GtkHost::GtkExitRequest::request_exit() {
    run_on_ui_thread([] { gtk_main_quit(); });
}

GtkHost::GtkHost(int& argc, char**& argv)
    : argc_(argc),
      argv_(argv),
      bridge_(kUiOrigin, page_calls_to(handler_)),
      engine_(bridge_) {
    mark_ui_thread();
}

InstanceRole GtkHost::claim_single_instance(std::string_view identifier, InstanceRequestHandlers handlers) {
    return ostavel::claim_single_instance(identifier, std::move(handlers));
}

Status GtkHost::open() {
    // The web view's processes inherit these, the programs the dock starts do not; a value the
    // user set wins. The strip is painted without GL, so the DMA-BUF renderer would only load
    // Mesa's software rasteriser and its threads; the page is small enough to run interpreted,
    // without the JIT's threads and code pools (with it, the first paint of a start of about
    // 240 ms came no sooner beyond the runs' spread). WebKit's memory-pressure monitor reads the
    // system's memory figures every few seconds and the page's process wakes with it: at rest
    // that was most of the dock's CPU time and wake-ups, spent to save memory on a page that
    // holds almost none.
    // Nothing in this process draws with GL, yet GDK's GL check and WebKit's search for a render
    // device each set up GL, and so load Mesa with its LLVM (about 10 MB of this process's own
    // memory): GDK is told to leave GL alone, and WebKit is given a file that is no device. The
    // page's process still sets up EGL (WebKit aborts without it) but paints without it.
    set_own_variable("GDK_GL", "disable");
    set_own_variable("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null");
    set_own_variable("WEBKIT_DISABLE_DMABUF_RENDERER", "1");
    set_own_variable("JSC_useJIT", "0");
    set_own_variable("WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR", "1");
    gdk_set_allowed_backends("x11");
    bool toolkit = gtk_init_check(&argc_, &argv_);
    startup_mark("toolkit-initialised");
    if (!toolkit || !(desktop_ = X11Desktop::open(nullptr))) {
        if (g_getenv("WAYLAND_DISPLAY") != nullptr) {
            return Error{"this Wayland session offers no X server (Xwayland), which the dock needs to place itself"};
        }
        return Error{"cannot open the display"};
    }
    full_screen_ = std::make_unique<X11FullScreen>();
    register_ui_scheme();
    return {};
}

ShortcutGrab& GtkHost::reveal_shortcut(std::function<void()> on_press) {
    key_grab_ = std::make_unique<X11KeyGrab>(std::string(), [this, on_press = std::move(on_press)](unsigned long time) {
        on_press();
        if (!window_) return;
        // The press's own time lets the window manager hand over the focus, as to a click.
        gtk_window_present_with_time(window_->window(), static_cast<guint32>(time));
        gtk_widget_grab_focus(GTK_WIDGET(window_->web_view()));
    });
    return *key_grab_;
}

PauseWaiter& GtkHost::watcher_pauses() {
    if (sentinels_) return *sentinels_;
    sentinels_ = EdgeSentinels::open(nullptr);
    if (sentinels_) return *sentinels_;
    report(
        "the screen edges cannot be watched on this display: looking at the pointer eight times a second "
        "instead, which finds no edge in a Wayland session; the tray icon still shows the dock");
    return sleeping_pauses_;
}

Status GtkHost::create_dock_window(PageCallHandler handler, std::function<void()> on_close) {
    handler_ = std::move(handler);
    auto window = GtkDockWindow::create(engine_.content_manager(), std::move(on_close));
    if (!window.ok()) return Error{window.error()};
    window_ = std::move(window).value();
    engine_.attach(window_->web_view(), window_->window());
    desktop_->set_dock_window(window_.get());
    return {};
}

// WebKitGTK's picture keeps traces of the ribbon's old shape (see GtkDockWindow): once the
// reshaped page has settled, the picture is made afresh.
void GtkHost::data_changed() {
    if (window_) window_->renew_picture_once_settled();
}

Status GtkHost::create_tray_icon(TrayIconSetup setup) {
    auto tray = DesktopTrayIcon::create(std::move(setup));
    if (!tray.ok()) return Error{tray.error()};
    tray_ = std::move(tray).value();
    return {};
}

void GtkHost::run_event_loop() { gtk_main(); }

}  // namespace ostavel
