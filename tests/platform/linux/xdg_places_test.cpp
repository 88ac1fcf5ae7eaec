// Places on a freedesktop.org desktop: entry folders from the XDG variables, and the places
// scan over a fake home folder.

#include "core/discovery/places_scan.h"
#include "platform/linux/xdg_places.h"
#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace ostavel {
namespace {

TEST(XdgPlaces, EntryFoldersFollowTheXdgVariablesOrTheirDefaults) {
    struct Case {
        std::optional<std::string> data_home;
        std::optional<std::string> data_dirs;
        // No folder is created for this test, so the roots follow from the variables alone. A
        // relative data home counts as unset and gives the default below HOME. In "relative::/abs"
        // the relative and the empty part are dropped, and the system defaults do not return,
        // because /abs is left.
        std::vector<std::string> roots;
    } cases[] = {
        {std::nullopt,
         std::nullopt,
         {"/home/ana/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"}},
        {"/data", "/one/:/two", {"/data/applications", "/one/applications", "/two/applications"}},
        {"relative", "relative::/abs", {"/home/ana/.local/share/applications", "/abs/applications"}},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the variables are put back before the next one.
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
    // Unset, so that the file is looked for in .config below the fake home.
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
    // Downloads exists although the file switches it off, so its absence from the result shows
    // that the usual place is not used instead. Images is left out on purpose.
    for (auto folder : {"Bureau", "Downloads", "Music", "Vidéos"}) std::filesystem::create_directories(home / folder);
    std::filesystem::create_directories(temp / "elsewhere/Docs");

    XdgPlaces places;
    auto found = places_scan(places);

    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), (ScanEntry{"/", "/"}));
    // Only the last four are compared; what the scan lists between the root and the user's folders
    // depends on the machine.
    std::vector<ScanEntry> folders(found.end() - 4, found.end());
    // The label is the folder's own name, not its role: the documents folder shows as "Docs".
    std::vector<ScanEntry> expected{
        {"Bureau", (home / "Bureau").string()},
        {"Docs", (temp / "elsewhere/Docs").string()},
        {"Music", (home / "Music").string()},  // not in the file: its usual place
        {"Vidéos", (home / "Vidéos").string()},
    };
    EXPECT_EQ(folders, expected);
    // A download folder of "$HOME/" is home itself, which must not appear as a place.
    for (const auto& entry : found) EXPECT_NE(entry.target, home.string());
}

// The Desktop folder as XdgPlaces finds it, asked in a child process that is ended after three
// seconds: a read that waits for ever or grows without end fails the test instead of stalling it.
std::optional<std::string> desktop_folder_within_bounds() {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // The signal's default action ends the child, so it does not count as exited normally and
        // the function returns nothing.
        alarm(3);
        // The placeholder tells "no folder found" from a child that failed.
        std::string found = XdgPlaces().known_folder(KnownFolder::desktop).value_or("(none)");
        // _exit skips the exit handlers and buffered output inherited from the test process. The
        // status is 0 only if the whole path was written.
        _exit(write(out[1], found.data(), found.size()) == static_cast<ssize_t>(found.size()) ? 0 : 1);
    }
    // As long as the parent holds a writing end, the loop below would never see the end of the
    // data.
    close(out[1]);
    std::string found;
    char chunk[4096];
    for (ssize_t got; (got = read(out[0], chunk, sizeof chunk)) > 0;) {
        found.append(chunk, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    // Comes after the reading, so the child cannot be stuck on a full pipe while we wait for it.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return found;
}

// user-dirs.dirs is read as desktop entries are: a regular file of a sane size, or not at all.
TEST(XdgPlaces, AUserDirsFileThatIsNoSmallRegularFileIsPassedOver) {
    testing::TempFolder temp;
    auto home = temp / "home";
    auto config = home / ".config";
    testing::ScopedEnvironment environment;
    environment.set("HOME", home.string());
    environment.set("XDG_CONFIG_HOME", config.string());
    const std::string line = "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path&)> make;
        // "Bureau" shows that the file was read, "Desktop" that it was passed over for the usual
        // place. Opening a FIFO without a writer can block, and /dev/zero never ends. The large
        // file starts with the valid line, followed by 2 << 20 = 2097152 filler bytes, so reading
        // just its beginning would wrongly give "Bureau".
        std::string desktop;
    } cases[] = {
        {"a regular file", [&](const auto& file) { testing::write_file(file, line); }, "Bureau"},
        {"a FIFO", [](const auto& file) { mkfifo(file.c_str(), 0600); }, "Desktop"},
        {"a link to /dev/zero", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "Desktop"},
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); }, "Desktop"},
        {"a file of 2 MB", [&](const auto& file) { testing::write_file(file, line + std::string(2 << 20, '#')); },
         "Desktop"},
    };
    for (const auto& c : cases) {
        // Clears what the previous case made, since a FIFO, link or folder cannot be created under
        // a name already in use.
        std::filesystem::remove_all(config);
        std::filesystem::create_directories(config);
        c.make(config / "user-dirs.dirs");
        // A child that was ended or failed gives no value, which equals none of the expected
        // paths.
        EXPECT_EQ(desktop_folder_within_bounds(), (home / c.desktop).string()) << c.name;
    }
}

}  // namespace
}  // namespace ostavel
