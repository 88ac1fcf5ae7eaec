#pragma once
// The tray icon on whichever tray the desktop has at the moment: a StatusNotifierItem while a
// watcher runs on the session bus, else the X11 (XEmbed) icon. Trays that start late, stop or
// restart (a panel restarted) get the icon without the program doing anything.

#include "app/tray_setup.h"
#include "shell/gtk/status_notifier_icon.h"
#include "shell/gtk/tray_icon.h"
#include "text/result.h"

#include <memory>

namespace ostavel {

class DesktopTrayIcon {
public:
    // Says once, on standard error, when the desktop has no tray at all yet.
    static Result<std::unique_ptr<DesktopTrayIcon>> create(TrayIconSetup setup);

private:
    DesktopTrayIcon() = default;

    std::unique_ptr<GtkTrayIcon> x11_;
    // After the X11 icon, so that it goes first: it tells that icon when watchers come and go.
    std::unique_ptr<StatusNotifierIcon> status_notifier_;
};

}  // namespace ostavel
