// The file and wire forms of pins and settings, byte for byte, and the strict reading rules.

#include "core/data/settings.h"
#include "core/pins/pin.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// The two pins differ on purpose. The first has args with quotes in them, the second has none,
// non-ASCII text and a target ending in a backslash right before the closing quote. Three tests
// below share the list, so a change here also means changing the expected text of both the pretty
// and the compact form.
const std::vector<Pin> kTwoPins{
    {"a1", "Editor", PinKind::app, "C:\\Tools\\Editor.EXE", "--new \"x\""},
    {"b2", "Đồ án", PinKind::folder, "C:\\Users\\me\\Đồ án\\", std::nullopt},
};

TEST(PinForms, PrettyFileFormByteForByte) {
    // Indentation is two spaces and the keys keep the order id, label, kind, target, args. A pin
    // without args leaves the key out instead of writing null, which is why the second object ends
    // at target with no comma. Non-ASCII letters stay as they are, and no newline follows the last
    // bracket.
    EXPECT_EQ(render_pins(kTwoPins, JsonStyle::pretty),
              "[\n"
              "  {\n"
              "    \"id\": \"a1\",\n"
              "    \"label\": \"Editor\",\n"
              "    \"kind\": \"app\",\n"
              "    \"target\": \"C:\\\\Tools\\\\Editor.EXE\",\n"
              "    \"args\": \"--new \\\"x\\\"\"\n"
              "  },\n"
              "  {\n"
              "    \"id\": \"b2\",\n"
              "    \"label\": \"Đồ án\",\n"
              "    \"kind\": \"folder\",\n"
              "    \"target\": \"C:\\\\Users\\\\me\\\\Đồ án\\\\\"\n"
              "  }\n"
              "]");
    // An empty list stays on one line even in the pretty style.
    EXPECT_EQ(render_pins({}, JsonStyle::pretty), "[]");
}

TEST(PinForms, CompactWireForm) {
    // The two raw literals join into one string without a space after any colon or comma. Raw text
    // shows the bytes as sent, so each doubled backslash here is a single one in the path.
    EXPECT_EQ(render_pins(kTwoPins, JsonStyle::compact),
              R"([{"id":"a1","label":"Editor","kind":"app","target":"C:\\Tools\\Editor.EXE","args":"--new \"x\""},)"
              R"({"id":"b2","label":"Đồ án","kind":"folder","target":"C:\\Users\\me\\Đồ án\\"}])");
}

TEST(PinForms, ControlCharactersAreEscaped) {
    Pin pin{"i", "tab\there\x01\x7f", PinKind::file, "f", std::nullopt};
    EXPECT_EQ(render_pin(pin, JsonStyle::compact),
              "{\"id\":\"i\",\"label\":\"tab\\there\\u0001\x7f\",\"kind\":\"file\",\"target\":\"f\"}");
}

TEST(PinForms, WrittenListReadsBackTheSame) {
    // The reader returns an optional. Comparing it with the plain list fails both when the text is
    // refused and when a field differs. The second pin shows that args left out come back as
    // nothing, not as an empty string.
    EXPECT_EQ(pins_from_text(render_pins(kTwoPins, JsonStyle::pretty)), kTwoPins);
    EXPECT_EQ(pins_from_text(render_pins(kTwoPins, JsonStyle::compact)), kTwoPins);
}

TEST(PinReading, AcceptedForms) {
    // One text gathers what is tolerated: blanks around the list and a final newline, an empty
    // label, keys in any order, null args, and an unknown key whose nested value is passed over.
    auto pins = pins_from_text(R"( [{"id":"x","label":"","kind":"file","target":"t","args":null,"extra":{"deep":[1]}},)"
                               R"( {"target":"t2","kind":"app","label":"L","id":"x","args":"-a"},)"
                               R"( {"id":"y","label":"M","kind":"folder","target":"t3"}] )"
                               "\n");
    // The checks below dereference the result and index into it, so a refusal or a wrong size has
    // to end the test here.
    ASSERT_TRUE(pins.has_value());
    ASSERT_EQ(pins->size(), 3u);
    EXPECT_EQ((*pins)[0].args, std::nullopt);  // null means no args
    EXPECT_EQ((*pins)[1].id, "x");             // ids need not be unique
    // The second pin sets args so that the third, which has none, would show a leftover value.
    EXPECT_EQ((*pins)[1].args, "-a");
    // Nothing of one pin carries over to the next.
    EXPECT_EQ((*pins)[2], (Pin{"y", "M", PinKind::folder, "t3", std::nullopt}));
}

// There is no partial result: where a good pin comes before the broken part, that pin is not
// returned either.
TEST(PinReading, AnyFaultMakesTheWholeListInvalid) {
    // Many cases are this pin with a single change, so the change is what gets the text refused. A
    // new required key would have to be added here and in those cases, or they would fail for the
    // wrong reason.
    const char* good = R"({"id":"a","label":"b","kind":"app","target":"c"})";
    // Ignored keys are still parsed in full, so a repeated key, a trailing comma or too much
    // nesting inside one counts as a fault. The 300 brackets are balanced and otherwise valid, so
    // only a depth limit can refuse them. In the UTF-8 case, 0xC3 opens a two-byte character but
    // 0x28 cannot continue it.
    const std::string cases[] = {
        "",
        "{}",
        std::string("\xEF\xBB\xBF[") + good + "]",                // byte-order mark
        std::string("[") + good + "] x",                          // trailing text
        std::string("[") + good + "][]",                          // a second value
        R"([{"id":"a","label":"b","kind":"App","target":"c"}])",  // kind spelled in another case
        R"([{"id":"a","label":"b","kind":"app"}])",               // target missing
        R"([{"id":1,"label":"b","kind":"app","target":"c"}])",    // id not a string
        R"([{"id":"a","label":"b","kind":"app","target":"c","args":5}])",
        R"([{"id":"a","id":"a","label":"b","kind":"app","target":"c"}])",           // repeated key
        R"([{"id":"a","label":"b","kind":"app","target":"c","x":{"k":1,"k":2}}])",  // even in an ignored key
        std::string("[") + good + ",null]",
        std::string("[") + good + R"(,{"id":"a","label":"b","target":"c"}])",  // kind missing in a later pin
        "[\"\xC3\x28\"]",                                                      // not UTF-8
        R"([{"id":"a","label":"b","kind":"app","target":"c",}])",              // trailing comma
        "[",                                                                   // never closed
        std::string("[") + good,                                               // list never closed
        R"([{"id":"a","label":"b","kind":"app","target":"c"])",                // pin never closed
        R"([{"id":"a","label":"b","kind":"app","target":"c","args":nul}])",
        R"([{"id":"a","label":"b","kind":"app","target":"c","x":[1,]}])",  // broken in an ignored key
        R"([{"id":"a","label":"b","kind":"app","target":"c","x":)" + std::string(300, '[') + std::string(300, ']') +
            "}]",                                    // too deep in an ignored key
        std::string("[") + good + " " + good + "]",  // no comma between pins
    };
    for (const auto& text : cases) EXPECT_FALSE(pins_from_text(text).has_value()) << text;
}

TEST(SettingsForms, PrettyFileFormAndWireForm) {
    // Each field set here differs from its default, so a field the writer took from the defaults
    // would show. Only hideDelayMs is left alone, and it is written all the same.
    Settings s;
    s.edge = DockEdge::left;
    s.theme = ThemeMode::dark;
    s.uiScale = 1.15;
    // Zero is a real value and must be written, not taken for unset.
    s.revealDelayMs = 0;
    s.autostart = true;
    s.locale = "vi";
    s.revealOverFullScreen = false;
    s.revealShortcut = "Super+Alt+D";
    EXPECT_EQ(render_settings(s, JsonStyle::pretty),
              "{\n"
              "  \"edge\": \"left\",\n"
              "  \"theme\": \"dark\",\n"
              "  \"uiScale\": 1.15,\n"
              "  \"revealDelayMs\": 0,\n"
              "  \"hideDelayMs\": 900,\n"
              "  \"autostart\": true,\n"
              "  \"locale\": \"vi\",\n"
              "  \"revealOverFullScreen\": false,\n"
              "  \"revealShortcut\": \"Super+Alt+D\"\n"
              "}");
    // This line also fixes the defaults themselves, so changing one in Settings breaks it. The
    // empty shortcut is written as an empty string, not left out.
    EXPECT_EQ(render_settings(Settings{}, JsonStyle::compact),
              R"({"edge":"top","theme":"system","uiScale":1.0,"revealDelayMs":350,"hideDelayMs":900,)"
              R"("autostart":false,"locale":"en","revealOverFullScreen":true,"revealShortcut":""})");
}

TEST(SettingsForms, ScaleIsShortestRoundTripWithAFraction) {
    // The text is the shortest that reads back to the same double: 0.9 stays short, while 0.1 +
    // 0.2 needs 17 digits. A whole number still gets a fraction, also before an exponent, and
    // negative zero keeps its sign.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"},     {0.9, "0.9"},        {1.15, "1.15"}, {2.5, "2.5"}, {0.1 + 0.2, "0.30000000000000004"},
        {100.0, "100.0"}, {1e300, "1.0e+300"}, {-0.0, "-0.0"},
    };
    for (const auto& [value, text] : cases) {
        Settings s;
        s.uiScale = value;
        // The comma closes the number. Without it, a search for 1.0 would also be satisfied by
        // 1.0e+300.
        EXPECT_NE(render_settings(s, JsonStyle::compact).find(std::string("\"uiScale\":") + text + ","),
                  std::string::npos)
            << text;
        // The comparison is exact, with no tolerance. Since -0.0 equals 0.0, the sign of zero is
        // checked only by the text above.
        EXPECT_EQ(settings_from_text(render_settings(s, JsonStyle::pretty))->uiScale, value) << text;
    }
}

TEST(SettingsReading, MissingKeysTakeDefaults) {
    // An unknown key is skipped whatever its value holds, and the keys not given keep their
    // defaults.
    auto s = settings_from_text(R"({"edge":"left","other":[1,{"a":null}]})");
    ASSERT_TRUE(s.has_value());
    Settings expected;
    expected.edge = DockEdge::left;
    EXPECT_EQ(*s, expected);
    // This is the largest unsigned 64-bit number. Read by way of a double it would round up to
    // 2^64 and no longer fit.
    EXPECT_EQ(settings_from_text(R"({"uiScale":2,"hideDelayMs":18446744073709551615})")->hideDelayMs,
              18446744073709551615u);
    EXPECT_EQ(settings_from_text(R"({"uiScale":2})")->uiScale, 2.0);  // an integer is a number too
}

TEST(SettingsReading, AnyFaultMakesTheRecordInvalid) {
    // A missing key takes its default, but a key that is present with a bad value never falls back
    // to it. Delays must be spelled as whole numbers, so 3e2 is refused although it equals 300.
    // 1e400 is beyond the range of a double, and null is no substitute for a value here, unlike in
    // a pin's args.
    const char* cases[] = {
        R"({"edge":"bottom"})",
        R"({"edge":"Top"})",
        R"({"theme":null})",
        R"({"revealDelayMs":350.5})",
        R"({"revealDelayMs":-1})",
        R"({"revealDelayMs":3e2})",
        R"({"hideDelayMs":18446744073709551616})",  // beyond 64 bits
        R"({"autostart":"true"})",
        R"({"uiScale":"1.0"})",
        R"({"uiScale":1e400})",
        R"({"locale":5})",
        R"({"edge":"top","edge":"left"})",
        "[]",
        "\xEF\xBB\xBF{}",
        "{} {}",
    };
    for (const char* text : cases) EXPECT_FALSE(settings_from_text(text).has_value()) << text;
}

}  // namespace
}  // namespace ostavel
