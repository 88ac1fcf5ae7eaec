// Loading the settings at start-up and changing them from the page.

#include "core/settings_store.h"
#include "fake_ports.h"
#include "plain_file_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using testing::read_file;
using testing::write_file;

Status apply(AppState& state, Settings settings) {
    testing::FakeDock fake(state);
    testing::FakeAutostart autostart;
    testing::PlainFileSystem files;
    return apply_settings(fake.dock, files, autostart, std::move(settings));
}

TEST(LoadSettings, MissingOrInvalidFilesGiveDefaultsAndNothingIsWritten) {
    testing::TempFolder temp;
    auto file = temp / "settings.json";
    EXPECT_EQ(load_settings(file), Settings{});
    EXPECT_FALSE(std::filesystem::exists(file));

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
    EXPECT_EQ(loaded.hideDelayMs, 900u);
}

TEST(ApplySettings, ClampsTheScaleAndWritesTheWholeRecord) {
    const std::pair<double, const char*> cases[] = {{0.5, "0.8"}, {1.5, "1.2"}, {1.0, "1.0"}, {1.149, "1.149"}};
    for (const auto& [given, written] : cases) {
        testing::TempFolder temp;
        AppState state(temp.path());
        Settings s;
        s.uiScale = given;
        ASSERT_TRUE(apply(state, s).ok());
        EXPECT_NE(read_file(temp / "settings.json").find(std::string("\"uiScale\": ") + written + ",\n"),
                  std::string::npos)
            << read_file(temp / "settings.json");
        EXPECT_EQ(settings_snapshot(state).uiScale, std::stod(written));
    }
}

TEST(ApplySettings, AFailedWriteKeepsTheNewValuesInMemory) {
    testing::TempFolder temp;
    AppState state(temp.path());
    testing::FakeDock fake(state);
    testing::FakeAutostart autostart;
    testing::PlainFileSystem files;
    files.replace_failure = "No space left on device (os error 28)";
    Settings s;
    s.edge = DockEdge::left;
    Status applied = apply_settings(fake.dock, files, autostart, s);
    ASSERT_FALSE(applied.ok());
    EXPECT_EQ(applied.error(), "No space left on device (os error 28)");
    EXPECT_EQ(settings_snapshot(state).edge, DockEdge::left);
}

TEST(ApplySettings, AHandEditedFileThatNoLongerReadsIsCopiedAside) {
    testing::TempFolder temp;
    write_file(temp / "settings.json", R"({"edge": "top", // my note
})");
    AppState state(temp.path(), load_settings(temp / "settings.json"));
    ASSERT_TRUE(apply(state, Settings{}).ok());
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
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
    Status apply(Settings settings) { return apply_settings(fake_.dock, files_, autostart_, std::move(settings)); }
    Settings with_autostart(bool on) {
        Settings s;
        s.autostart = on;
        return s;
    }

    testing::TempFolder temp_;
    AppState state_{temp_.path()};
    testing::FakeDock fake_{state_};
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
        state_.settings.autostart = c.was;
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
    EXPECT_TRUE(settings_snapshot(state_).autostart);
}

TEST_F(ApplySettingsEffects, AFailedWriteLeavesRegistrationAndDockAlone) {
    testing::write_file(temp_ / "blocker", "");
    AppState blocked(temp_ / "blocker" / "ostavel");
    testing::FakeDock fake(blocked);
    blocked.expanded = true;
    EXPECT_FALSE(apply_settings(fake.dock, files_, autostart_, with_autostart(true)).ok());
    EXPECT_TRUE(autostart_.calls.empty());
    EXPECT_TRUE(fake.window.placed.empty());
}

TEST_F(ApplySettingsEffects, ARevealedDockFollowsTheNewEdgeOnItsMonitorKeepingThePanel) {
    Settings right;
    right.edge = DockEdge::right;
    right.uiScale = 2.0;

    ASSERT_TRUE(apply(right).ok());
    EXPECT_TRUE(fake_.window.placed.empty()) << "a collapsed dock is not moved";

    state_.expanded = true;
    state_.panel_open = true;
    state_.dock_monitor = MonitorRect{1920, 0, 2560, 1440, 1.0};
    ASSERT_TRUE(apply(right).ok());
    // Panel thickness 560 × 1.2 on the monitor of the last reveal; not shown again.
    EXPECT_EQ(fake_.window.placed, (std::vector<WindowRect>{{1920 + 2560 - 672, 0, 672, 1440}}));
    EXPECT_EQ(fake_.window.shows, 0);

    state_.panel_open = false;
    right.edge = DockEdge::top;
    right.uiScale = 1.0;
    ASSERT_TRUE(apply(right).ok());
    EXPECT_EQ(fake_.window.placed.back(), (WindowRect{1920, 0, 2560, 96}));
}

}  // namespace
}  // namespace ostavel
