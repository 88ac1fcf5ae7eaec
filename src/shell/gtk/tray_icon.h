#pragma once
// The icon in the system tray (XEmbed, through GtkStatusIcon): a left click and the menu's
// items go to the program's tray handlers.

#include "core/result.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostavel {

struct TrayIconSetup {
    GdkPixbuf* image = nullptr;  // may be null: an icon without an image
    std::string tooltip;
    struct Item {
        std::string id;  // empty for a separator
        std::string text;
    };
    std::vector<Item> menu;
    std::function<void()> on_left_click;                  // released over the icon
    std::function<void(const std::string&)> on_menu_item;  // by item id
};

class GtkTrayIcon {
public:
    static Result<std::unique_ptr<GtkTrayIcon>> create(TrayIconSetup setup);
    ~GtkTrayIcon();
    GtkTrayIcon(const GtkTrayIcon&) = delete;
    GtkTrayIcon& operator=(const GtkTrayIcon&) = delete;

private:
    explicit GtkTrayIcon(TrayIconSetup setup);

    TrayIconSetup setup_;
    struct Widgets;
    std::unique_ptr<Widgets> widgets_;
};

}  // namespace ostavel
