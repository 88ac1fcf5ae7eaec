// Loading the settings at start-up and changing them from the page.

#include "core/data/settings_store.h"
#include "fake_ports.h"
#include "plain_file_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using testing::read_file;
using testing::write_file;

// Loads settings from real files and changes them through apply_settings, with a fake dock and a
// fake autostart registration to watch the effects. The new values reach the live settings even if
// the write fails, but the registration and the dock are touched only after a successful write.
// This helper builds fresh fakes at each call, for tests that look only at the file and the live
// settings. Tests of the effects use the fixture further down, which keeps its fakes between
// calls.
Status apply(LiveSettings& live, const std::filesystem::path& folder, Settings settings) {
    testing::FakeDock fake(live);
    testing::FakeAutostart autostart;
    testing::PlainFileSystem files;
    return apply_settings(live, {files, folder}, autostart, fake.dock, std::move(settings));
}

TEST(LoadSettings, MissingOrInvalidFilesGiveDefaultsAndNothingIsWritten) {
    testing::TempFolder temp;
    auto file = temp / "settings.json";
    EXPECT_EQ(load_settings(file), Settings{});
    EXPECT_FALSE(std::filesystem::exists(file));

    // One value that does not load costs the whole record: the uiScale of 1.1 beside the refused
    // edge is dropped too. The others are a fraction for a whole number, a text for a boolean, a
    // cut-off object and a byte order mark.
    for (const char* text : {R"({"edge":"bottom","uiScale":1.1})", R"({"revealDelayMs":350.5})",
                             R"({"autostart":"true"})", "{", "\xEF\xBB\xBF{}"}) {
        write_file(file, text);
        EXPECT_EQ(load_settings(file), Settings{}) << text;
    }
}

TEST(LoadSettings, TakesValuesAsStored) {
    testing::TempFolder temp;
    auto file = temp / "settings.json";
    write_file(file, R"({"uiScale":2.5,"edge":"right","locale":"de"})");
    Settings loaded = load_settings(file);
    EXPECT_EQ(loaded.uiScale, 2.5);  // clamped only when changed or placed
    EXPECT_EQ(loaded.edge, DockEdge::right);
    EXPECT_EQ(loaded.locale, "de");
    // The key is not in the file, so the field takes its default while the stored keys keep their
    // values.
    EXPECT_EQ(loaded.hideDelayMs, 900u);
}

TEST(ApplySettings, ClampsTheScaleAndWritesTheWholeRecord) {
    // The range is 0.8 to 1.2: 0.5 is raised and 1.5 lowered to the nearer end. Values inside it
    // are written unrounded, and a whole number keeps its ".0".
    const std::pair<double, const char*> cases[] = {{0.5, "0.8"}, {1.5, "1.2"}, {1.0, "1.0"}, {1.149, "1.149"}};
    for (const auto& [given, written] : cases) {
        testing::TempFolder temp;
        LiveSettings live;
        Settings s;
        s.uiScale = given;
        ASSERT_TRUE(apply(live, temp.path(), s).ok());
        // The comma and line break belong to the search text, so a longer number that merely
        // begins with the same digits does not match.
        EXPECT_NE(read_file(temp / "settings.json").find(std::string("\"uiScale\": ") + written + ",\n"),
                  std::string::npos)
            << read_file(temp / "settings.json");
        // The live value is the clamped one too, so memory and file agree.
        EXPECT_EQ(live.get().uiScale, std::stod(written));
    }
}

TEST(ApplySettings, AFailedWriteNamesTheFileAndKeepsTheNewValuesInMemory) {
    testing::TempFolder temp;
    LiveSettings live;
    testing::FakeDock fake(live);
    testing::FakeAutostart autostart;
    testing::PlainFileSystem files;
    // The failure must be set on the port that is passed in, which is why this test builds its own
    // fakes instead of calling the helper.
    files.replace_failure = "No space left on device (os error 28)";
    Settings s;
    s.edge = DockEdge::left;
    Status applied = apply_settings(live, {files, temp.path()}, autostart, fake.dock, s);
    ASSERT_FALSE(applied.ok());
    EXPECT_EQ(applied.error(),
              "Could not write " + (temp / "settings.json").string() + ": No space left on device (os error 28)");
    EXPECT_EQ(live.get().edge, DockEdge::left);
}

TEST(ApplySettings, AHandEditedFileThatNoLongerReadsIsCopiedAside) {
    testing::TempFolder temp;
    // JSON has no comments, so the note makes the whole file unreadable although the edge itself
    // is fine.
    write_file(temp / "settings.json", R"({"edge": "top", // my note
})");
    LiveSettings live(load_settings(temp / "settings.json"));
    // The settings applied are plain defaults, yet the file is still replaced, so the user's text
    // has to be copied first.
    ASSERT_TRUE(apply(live, temp.path(), Settings{}).ok());
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        // Matched by the start of the name only, since more follows it.
        if (entry.path().filename().string().starts_with("settings.json.corrupt-")) {
            ++copies;
            EXPECT_EQ(read_file(entry.path()), "{\"edge\": \"top\", // my note\n}");
        }
    }
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(load_settings(temp / "settings.json"), Settings{});
}

class ApplySettingsEffects : public ::testing::Test {
protected:
    Status apply(Settings settings) {
        return apply_settings(live_, {files_, temp_.path()}, autostart_, fake_.dock, std::move(settings));
    }
    Settings with_autostart(bool on) {
        Settings s;
        s.autostart = on;
        return s;
    }

    testing::TempFolder temp_;
    LiveSettings live_;
    // Built on live_, so live_ has to stay declared above it: members are initialised in the order
    // of their declaration.
    testing::FakeDock fake_{live_};
    testing::FakeAutostart autostart_;
    testing::PlainFileSystem files_;
};

TEST_F(ApplySettingsEffects, TheRegistrationIsExaminedOnlyWhenAutostartChanges) {
    struct Case {
        const char* why;
        bool was, now, registered;
        std::optional<std::string> question_error;
        std::vector<std::string> calls;
    };
    // When the question fails, the two directions differ. Turning on goes ahead and registers, as
    // if nothing were registered yet, while turning off stops after the question and disables
    // nothing.
    const Case cases[] = {
        {"unchanged off", false, false, true, std::nullopt, {}},
        {"unchanged on", true, true, false, std::nullopt, {}},
        {"on, not registered", false, true, false, std::nullopt, {"is_enabled", "enable"}},
        {"on, already registered", false, true, true, std::nullopt, {"is_enabled"}},
        {"off, registered", true, false, true, std::nullopt, {"is_enabled", "disable"}},
        {"off, not registered", true, false, false, std::nullopt, {"is_enabled"}},
        {"on, question fails", false, true, true, "denied", {"is_enabled", "enable"}},
        {"off, question fails", true, false, true, "denied", {"is_enabled"}},
    };
    for (const auto& c : cases) {
        // Sets the old value directly, without going through apply_settings, so the registration
        // is not asked about it.
        fake_.edit_settings([&](Settings& s) { s.autostart = c.was; });
        // Starts the row with an empty call log and without the answers set for the row before.
        autostart_ = {};
        autostart_.registered = c.registered;
        autostart_.question_error = c.question_error;
        ASSERT_TRUE(apply(with_autostart(c.now)).ok()) << c.why;
        EXPECT_EQ(autostart_.calls, c.calls) << c.why;
    }
}

TEST_F(ApplySettingsEffects, AFailedRegistrationIsReportedAndTheCommandSucceeds) {
    autostart_.change_error = "Access is denied. (os error 5)";
    ::testing::internal::CaptureStderr();
    Status applied = apply(with_autostart(true));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[ostavel] autostart sync failed: Access is denied. (os error 5)\n");
    EXPECT_TRUE(applied.ok());
    // The setting stays on although the registration failed: it holds what the user asked for, not
    // what the system did.
    EXPECT_TRUE(live_.get().autostart);
}

TEST_F(ApplySettingsEffects, AFailedWriteLeavesRegistrationAndDockAlone) {
    // A plain file stands where the settings folder would need its parent, so the write fails on
    // the real file system without a failure being set on the port.
    testing::write_file(temp_ / "blocker", "");
    // Only a revealed dock follows a change of settings. Left collapsed, it would stay put anyway
    // and the last check would show nothing.
    fake_.dock.set_expanded(true);
    std::size_t placed = fake_.window.placed.size();
    EXPECT_FALSE(
        apply_settings(live_, {files_, temp_ / "blocker" / "ostavel"}, autostart_, fake_.dock, with_autostart(true))
            .ok());
    EXPECT_TRUE(autostart_.calls.empty());
    EXPECT_EQ(fake_.window.placed.size(), placed);
}

TEST_F(ApplySettingsEffects, ARevealedDockFollowsTheNewEdgeOnItsMonitorKeepingThePanel) {
    Settings right;
    right.edge = DockEdge::right;
    // Above the range, so it is applied as 1.2, the factor behind the 672 pixels below.
    right.uiScale = 2.0;

    ASSERT_TRUE(apply(right).ok());
    EXPECT_TRUE(fake_.window.placed.empty()) << "a collapsed dock is not moved";

    fake_.desktop.monitor_list = std::vector<MonitorRect>{{0, 0, 1920, 1080, 1.0}, {1920, 0, 2560, 1440, 1.0}};
    // The second monitor starts at x = 1920, so a cursor at 2000 makes the dock reveal itself
    // there.
    fake_.desktop.move_cursor(2000, 10);
    fake_.dock.set_expanded(true);
    fake_.dock.set_panel(true);
    // Back on the first monitor, to show that the dock stays where it was revealed instead of
    // going after the cursor.
    fake_.desktop.move_cursor(10, 10);
    fake_.window.placed.clear();
    int shows = fake_.window.shows;
    // The same settings as before, so nothing differs from the stored record, and a revealed dock
    // is still placed again.
    ASSERT_TRUE(apply(right).ok());
    // Panel thickness 560 × 1.2 on the monitor of the last reveal; not shown again.
    EXPECT_EQ(fake_.window.placed, (std::vector<WindowRect>{{1920 + 2560 - 672, 0, 672, 1440}}));
    EXPECT_EQ(fake_.window.shows, shows);

    fake_.dock.set_panel(false);
    right.edge = DockEdge::top;
    right.uiScale = 1.0;
    ASSERT_TRUE(apply(right).ok());
    // Without the panel, at scale 1.0, the dock is 96 thick. On the top edge it spans the full
    // 2560 of the second monitor, from x = 1920.
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 2560, 96}));
}

}  // namespace
}  // namespace ostavel
