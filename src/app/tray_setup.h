#pragma once
// What a host's tray icon shows and whom it tells: the same on every desktop.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

struct TrayIconSetup {
    std::string_view png;  // the 32 × 32 icon; empty for an icon without an image
    std::string tooltip;
    struct Item {
        std::string id;  // empty for a separator
        std::string text;
    };
    std::vector<Item> menu;
    std::function<void()> on_left_click;                   // released over the icon
    std::function<void(const std::string&)> on_menu_item;  // by item id
};

}  // namespace ostavel
