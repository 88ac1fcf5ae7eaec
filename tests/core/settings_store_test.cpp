// Loading the settings at start-up and changing them from the page.

#include "core/settings_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using testing::read_file;
using testing::write_file;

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
        ASSERT_TRUE(apply_settings(state, s).ok());
        EXPECT_NE(read_file(temp / "settings.json").find(std::string("\"uiScale\": ") + written + ",\n"),
                  std::string::npos)
            << read_file(temp / "settings.json");
        EXPECT_EQ(settings_snapshot(state).uiScale, std::stod(written));
    }
}

TEST(ApplySettings, AFailedWriteKeepsTheNewValuesInMemory) {
    testing::TempFolder temp;
    write_file(temp / "file", "");
    AppState state(temp / "file" / "ostavel");
    Settings s;
    s.edge = DockEdge::left;
    Status applied = apply_settings(state, s);
    ASSERT_FALSE(applied.ok());
    EXPECT_EQ(applied.error(), "Not a directory (os error 20)");
    EXPECT_EQ(settings_snapshot(state).edge, DockEdge::left);
}

TEST(ApplySettings, AHandEditedFileThatNoLongerReadsIsCopiedAside) {
    testing::TempFolder temp;
    write_file(temp / "settings.json", R"({"edge": "top", // my note
})");
    AppState state(temp.path(), load_settings(temp / "settings.json"));
    ASSERT_TRUE(apply_settings(state, Settings{}).ok());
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

}  // namespace
}  // namespace ostavel
