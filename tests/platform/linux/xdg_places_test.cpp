// Places on a freedesktop.org desktop: entry folders from the XDG variables, and the places
// scan over a fake home folder.

#include "core/discovery/places_scan.h"
#include "platform/linux/xdg_places.h"
#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

TEST(XdgPlaces, EntryFoldersFollowTheXdgVariablesOrTheirDefaults) {
    struct Case {
        std::optional<std::string> data_home;
        std::optional<std::string> data_dirs;
        std::vector<std::string> roots;
    } cases[] = {
        {std::nullopt,
         std::nullopt,
         {"/home/ana/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"}},
        {"/data", "/one/:/two", {"/data/applications", "/one/applications", "/two/applications"}},
        {"relative", "relative::/abs", {"/home/ana/.local/share/applications", "/abs/applications"}},
    };
    for (const auto& c : cases) {
        testing::ScopedEnvironment environment;
        environment.set("HOME", "/home/ana");
        environment.set("XDG_DATA_HOME", c.data_home);
        environment.set("XDG_DATA_DIRS", c.data_dirs);
        EXPECT_EQ(XdgPlaces().app_shortcut_roots(), c.roots);
    }
}

TEST(XdgPlaces, TheScanListsTheRootThenTheUsersFoldersThatExistAndAreNotHome) {
    testing::TempFolder temp;
    auto home = temp / "home";
    testing::ScopedEnvironment environment;
    environment.set("HOME", home.string());
    environment.set("XDG_CONFIG_HOME", std::nullopt);
    testing::write_file(home / ".config/user-dirs.dirs",
                        "# written by xdg-user-dirs-update\n"
                        "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
                        "XDG_DOWNLOAD_DIR=\"$HOME/\"\n"  // switched off
                        "XDG_DOCUMENTS_DIR=\"" +
                            (temp / "elsewhere/Docs").string() +
                            "\"\n"
                            "XDG_PICTURES_DIR=\"$HOME/Images\"\n"  // not created
                            "XDG_VIDEOS_DIR=\"$HOME/Vidéos\"\n");
    for (auto folder : {"Bureau", "Downloads", "Music", "Vidéos"}) std::filesystem::create_directories(home / folder);
    std::filesystem::create_directories(temp / "elsewhere/Docs");

    XdgPlaces places;
    auto found = places_scan(places);

    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), (ScanEntry{"/", "/"}));
    std::vector<ScanEntry> folders(found.end() - 4, found.end());
    std::vector<ScanEntry> expected{
        {"Bureau", (home / "Bureau").string()},
        {"Docs", (temp / "elsewhere/Docs").string()},
        {"Music", (home / "Music").string()},  // not in the file: its usual place
        {"Vidéos", (home / "Vidéos").string()},
    };
    EXPECT_EQ(folders, expected);
    for (const auto& entry : found) EXPECT_NE(entry.target, home.string());
}

}  // namespace
}  // namespace ostavel
