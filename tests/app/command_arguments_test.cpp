// Settings given in part, put over the ones in effect, as ostavel-cmd sends settings_set.

#include "app/command_arguments.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

JsonValue json(std::string_view text) { return parse_strict_json(text).value(); }

TEST(SettingsOver, TheGivenKeysReplaceTheirsAndTheRestStay) {
    // These values differ from the defaults, so a result built from fresh settings instead of
    // `base` would fail the comparison.
    Settings base;
    base.theme = ThemeMode::dark;
    base.hideDelayMs = 1200;
    base.locale = "de";

    // An unknown key is passed over, whatever the type of its value.
    auto edge = settings_over(base, json(R"({"edge":"left","unknown":[1]})"));
    ASSERT_TRUE(edge.ok()) << edge.error();
    Settings expected = base;
    expected.edge = DockEdge::left;
    EXPECT_EQ(edge.value(), expected);

    auto several = settings_over(base, json(R"({"uiScale":0.9,"autostart":true,"locale":"en","revealDelayMs":0})"));
    ASSERT_TRUE(several.ok()) << several.error();
    // Back to `base`: the edge given to the earlier call must not show up in this result.
    expected = base;
    expected.uiScale = 0.9;
    expected.autostart = true;
    expected.locale = "en";
    expected.revealDelayMs = 0;
    EXPECT_EQ(several.value(), expected);

    EXPECT_EQ(settings_over(base, json("{}")).value(), base);
}

TEST(SettingsOver, TheFirstBadKeyIsNamedWithItsValues) {
    // The first row has two bad values and reports the edge; the second has a good edge, so the
    // theme is reported. A number in quotes is not converted, and a value that isn't an object
    // gets a message without a key.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"edge":"bottom","theme":"x"})", R"(edge must be "top", "left" or "right")"},
        {R"({"edge":"left","theme":"x"})", R"(theme must be "system", "dark" or "light")"},
        {R"({"revealDelayMs":"350"})", "revealDelayMs must be a whole number, 0 or more"},
        {"[]", "expected a settings object"},
    };
    for (const auto& [given, error] : cases) {
        auto over = settings_over(Settings{}, json(given));
        ASSERT_FALSE(over.ok()) << given;
        EXPECT_EQ(over.error(), error) << given;
    }
}

}  // namespace
}  // namespace ostavel
