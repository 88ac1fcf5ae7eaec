#include "shell/gtk/desktop_tray.h"

#include "core/diagnostics.h"
#include "platform/linux/glib_owned.h"

#include <gio/gio.h>

namespace ostavel {

Result<std::unique_ptr<DesktopTrayIcon>> DesktopTrayIcon::create(TrayIconSetup setup) {
    std::unique_ptr<DesktopTrayIcon> tray(new DesktopTrayIcon());
    GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    bool watcher = StatusNotifierIcon::watcher_present(bus.get());
    if (!watcher && !GtkTrayIcon::tray_present()) {
        // Only here: a tray that restarts later is gone for a moment, which is no news.
        report(
            "no system tray found (no StatusNotifierWatcher on the session bus, no XEmbed tray on the display): "
            "the icon shows once a tray starts; until then Quit is reached by ending the process");
    }

    auto x11 = GtkTrayIcon::create(setup, !watcher);
    if (!x11.ok()) return Error{x11.error()};
    tray->x11_ = std::move(x11).value();
    if (!bus) return tray;

    // Published even without a watcher, so that one that starts later finds it.
    GtkTrayIcon* x11_icon = tray->x11_.get();
    auto item = StatusNotifierIcon::create(bus.get(), std::move(setup),
                                           [x11_icon](bool present) { x11_icon->set_shown(!present); });
    if (!item.ok()) return Error{item.error()};
    tray->status_notifier_ = std::move(item).value();
    return tray;
}

}  // namespace ostavel
