#pragma once
// The icon in an X11 system tray (XEmbed, through GtkStatusIcon): a left click and the menu's
// items go to the program's tray handlers. While shown, it embeds itself whenever a tray appears.

#include "app/tray_setup.h"
#include "text/result.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostavel {

class GtkTrayIcon {
public:
    // Whether an XEmbed tray holds the display's tray selection now.
    static bool tray_present();

    static Result<std::unique_ptr<GtkTrayIcon>> create(TrayIconSetup setup, bool shown);
    ~GtkTrayIcon();
    GtkTrayIcon(const GtkTrayIcon&) = delete;
    GtkTrayIcon& operator=(const GtkTrayIcon&) = delete;

    // Hidden, it leaves the tray and stays out of trays that start.
    void set_shown(bool shown);

private:
    explicit GtkTrayIcon(TrayIconSetup setup);

    TrayIconSetup setup_;
    struct Widgets;
    std::unique_ptr<Widgets> widgets_;
};

}  // namespace ostavel
