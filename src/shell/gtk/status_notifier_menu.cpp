/*
 * Translates between the program's tray setup and what goes over the bus, without keeping any
 * state. Entry numbers are positions in the menu, so numbering and lookup agree only when both are
 * given the same list in the same order.
 */
#include "shell/gtk/status_notifier_menu.h"

namespace ostavel {

std::vector<MenuEntry> menu_entries(const std::vector<TrayIconSetup::Item>& menu) {
    std::vector<MenuEntry> entries;
    std::int32_t number = kMenuRoot;
    // Separators take a number too: an item, a separator and an item become 1, 2 and 3, which lets
    // selected_item index by number - 1.
    for (const auto& item : menu) entries.push_back({++number, item.id.empty(), item.id.empty() ? "" : item.text});
    return entries;
}

std::optional<std::string> selected_item(const std::vector<TrayIconSetup::Item>& menu, std::int32_t number,
                                         std::string_view event) {
    // Guards the index below: with three items, number 3 reads menu[2] and 4 selects nothing.
    if (event != "clicked" || number <= kMenuRoot || static_cast<std::size_t>(number) > menu.size()) {
        return std::nullopt;
    }
    const auto& item = menu[static_cast<std::size_t>(number - 1)];
    if (item.id.empty()) return std::nullopt;
    return item.id;
}

std::optional<std::vector<std::uint8_t>> argb_pixels(std::span<const std::uint8_t> rows, int width, int height,
                                                     int row_stride, int channels) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || row_stride < width * channels) {
        return std::nullopt;
    }
    // The last row need not be padded to the full stride.
    auto needed = static_cast<std::size_t>(row_stride) * static_cast<std::size_t>(height - 1) +
                  static_cast<std::size_t>(width * channels);
    // Two RGB rows of 2 pixels at a stride of 8 need 8 × 1 + 2 × 3 = 14 bytes, not 16.
    if (rows.size() < needed) return std::nullopt;
    std::vector<std::uint8_t> argb;
    argb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* pixel = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(row_stride);
        for (int x = 0; x < width; ++x, pixel += channels) {
            // Alpha moves to the front, and pixels without one become opaque: RGBA 10, 20, 30, 40
            // turns into 40, 10, 20, 30.
            argb.push_back(channels == 4 ? pixel[3] : std::uint8_t{0xff});
            argb.push_back(pixel[0]);
            argb.push_back(pixel[1]);
            argb.push_back(pixel[2]);
        }
    }
    return argb;
}

}  // namespace ostavel
