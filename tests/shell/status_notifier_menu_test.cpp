/*
 * Checks two conversions for a tray icon: a menu list into numbered entries, with clicks mapped
 * back to item ids, and rows of RGB or RGBA pixels into packed ARGB bytes. Numbers are list
 * positions plus one, and the numbering and click tests rely on the same order of kMenu. A click
 * that selects nothing and sizes that do not fit both give nullopt.
 */
#include "shell/gtk/status_notifier_menu.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// The entry with empty id and label is the separator. It takes number 3 like an item would, which
// is why Quit is 4.
const std::vector<TrayIconSetup::Item> kMenu{
    {"toggle", "Show / Hide dock"}, {"settings", "Settings"}, {"", ""}, {"quit", "Quit Ostavel"}};

TEST(StatusNotifierMenu, NumbersTheItemsFromOneInOrderUnderTheRoot) {
    auto entries = menu_entries(kMenu);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].number, 1);
    EXPECT_EQ(entries[0].label, "Show / Hide dock");
    EXPECT_FALSE(entries[0].separator);
    EXPECT_EQ(entries[2].number, 3);
    EXPECT_TRUE(entries[2].separator);
    EXPECT_EQ(entries[3].number, 4);
    EXPECT_EQ(entries[3].label, "Quit Ostavel");
}

TEST(StatusNotifierMenu, OnlyAClickOnAnItemSelectsIt) {
    struct Case {
        std::int32_t number;
        std::string_view event;
        std::optional<std::string> selected;
    };
    // Besides wrong events, the cases cover both ends of the range: 5 is one past the last entry
    // and -1 lies below the root.
    const Case cases[] = {
        {1, "clicked", "toggle"},     {2, "clicked", "settings"},    {4, "clicked", "quit"},
        {4, "hovered", std::nullopt}, {4, "opened", std::nullopt},   {3, "clicked", std::nullopt},  // the separator
        {0, "clicked", std::nullopt},                                                               // the root
        {5, "clicked", std::nullopt}, {-1, "clicked", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(selected_item(kMenu, c.number, c.event), c.selected) << c.number << " " << c.event;
    }
}

TEST(StatusNotifierPixels, RgbaRowsBecomeArgbInNetworkOrderSkippingThePadding) {
    // Two pixels a row, two rows, two bytes of padding after each row but the last.
    const std::uint8_t rows[] = {
        0x10, 0x20, 0x30, 0x40, 0x11, 0x21, 0x31, 0x41, 0xee, 0xee,  //
        0x12, 0x22, 0x32, 0x42, 0x13, 0x23, 0x33, 0x43,
    };
    // The arguments are width, height, stride and channels. The last row may end before the stride
    // does: 10 + 2 * 4 = 18 bytes are given, not 20.
    auto argb = argb_pixels(rows, 2, 2, 10, 4);
    ASSERT_TRUE(argb.has_value());
    // Pixel 10 20 30 40 becomes 40 10 20 30: alpha moves to the front, and no 0xee padding byte
    // may appear.
    EXPECT_EQ(*argb, (std::vector<std::uint8_t>{0x40, 0x10, 0x20, 0x30, 0x41, 0x11, 0x21, 0x31,  //
                                                0x42, 0x12, 0x22, 0x32, 0x43, 0x13, 0x23, 0x33}));
}

TEST(StatusNotifierPixels, RgbWithoutAlphaIsOpaque) {
    const std::uint8_t rows[] = {0x01, 0x02, 0x03};
    EXPECT_EQ(argb_pixels(rows, 1, 1, 3, 3), (std::vector<std::uint8_t>{0xff, 0x01, 0x02, 0x03}));
}

TEST(StatusNotifierPixels, SizesThatDoNotFitTheBytesGiveNothing) {
    const std::uint8_t rows[16] = {};
    // The bytes needed are stride * (height - 1) + width * channels: 8 + 8 = 16 here, but 12 + 12
    // = 24 for the three-pixel rows below.
    EXPECT_TRUE(argb_pixels(rows, 2, 2, 8, 4).has_value());    // exactly enough
    EXPECT_FALSE(argb_pixels(rows, 3, 2, 12, 4).has_value());  // rows longer than the bytes
    EXPECT_FALSE(argb_pixels(rows, 2, 2, 4, 4).has_value());   // stride shorter than a row
    EXPECT_FALSE(argb_pixels(rows, 0, 2, 8, 4).has_value());
    EXPECT_FALSE(argb_pixels(rows, 2, 2, 8, 2).has_value());  // neither RGB nor RGBA
}

}  // namespace
}  // namespace ostavel
