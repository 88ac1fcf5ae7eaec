#pragma once
// The tray icon as a StatusNotifierItem on the session bus, the protocol of today's trays (KDE,
// GNOME's app-indicator extension, wlroots bars). The item is ours rather than an app-indicator
// library's, since those do not deliver the left click. A left click calls Activate; the tray
// shows the menu itself through com.canonical.dbusmenu.

#include "app/tray_setup.h"
#include "text/result.h"

#include <functional>
#include <memory>

typedef struct _GDBusConnection GDBusConnection;

namespace ostavel {

class StatusNotifierIcon {
public:
    // Whether a StatusNotifierWatcher, the tray's registry, answers on `bus`.
    static bool watcher_present(GDBusConnection* bus);

    // Whether a watcher runs: told once it is known, then on each change.
    using WatcherChange = std::function<void(bool present)>;

    // Publishes the item on `bus` and registers it with the watcher, again whenever a watcher
    // (re)appears.
    static Result<std::unique_ptr<StatusNotifierIcon>> create(GDBusConnection* bus, TrayIconSetup setup,
                                                              WatcherChange on_watcher_change);
    ~StatusNotifierIcon();
    StatusNotifierIcon(const StatusNotifierIcon&) = delete;
    StatusNotifierIcon& operator=(const StatusNotifierIcon&) = delete;

    struct Bus;

private:
    StatusNotifierIcon();
    std::unique_ptr<Bus> bus_;
};

}  // namespace ostavel
