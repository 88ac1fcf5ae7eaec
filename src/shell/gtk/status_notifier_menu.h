#pragma once
// The tray's menu and icon as a StatusNotifierItem carries them over D-Bus: the menu's entries
// numbered for the com.canonical.dbusmenu protocol, and the icon's pixels in its byte order.
// Plain values here; the bus itself is in status_notifier_icon.cpp.

#include "app/tray_setup.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

// The root of the menu is entry 0; the items follow as 1, 2, … in the menu's order.
inline constexpr std::int32_t kMenuRoot = 0;

struct MenuEntry {
    std::int32_t number;
    bool separator;
    std::string label;  // empty for a separator
};

std::vector<MenuEntry> menu_entries(const std::vector<TrayIconSetup::Item>& menu);

// The item id an event on entry `number` selects: only "clicked" on a numbered item that is not
// a separator selects anything.
std::optional<std::string> selected_item(const std::vector<TrayIconSetup::Item>& menu, std::int32_t number,
                                         std::string_view event);

// The icon as ARGB32 in network byte order, row after row, from 8-bit rows of `channels`
// samples per pixel (RGB or RGBA) spaced `row_stride` bytes apart. Nothing when the sizes do not
// fit the bytes given.
std::optional<std::vector<std::uint8_t>> argb_pixels(std::span<const std::uint8_t> rows, int width, int height,
                                                     int row_stride, int channels);

}  // namespace ostavel
