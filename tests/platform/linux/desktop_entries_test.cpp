// Desktop entries as app shortcuts: the program an entry starts, and the installed-apps scan
// over entry folders laid out as a real system has them.

#include "core/discovery/apps_scan.h"
#include "platform/linux/desktop_entries.h"
#include "platform/linux/xdg_places.h"
#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <future>

namespace ostavel {
namespace {

using testing::write_file;

// Builds small trees of programs and desktop entries and checks what desktop_entry_program and
// apps_scan make of them. The programs are executable files in a temporary folder that PATH is
// pointed at, so results do not depend on what the machine has installed. One fixture supplies
// those programs; a second builds on it with user, Flatpak and system entry folders, found through
// XDG_DATA_HOME and XDG_DATA_DIRS. Tests then compare the whole list of names and paths, so an
// entry wrongly let in shows up as well as one left out.
void write_program(const std::filesystem::path& path) {
    write_file(path, "#!/bin/sh\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The text in more goes in the same group after Exec, so each key in it must end with its own
// newline.
std::string entry(const std::string& name, const std::string& exec, const std::string& more = "") {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + more;
}

// Replaces PATH with bin and then tools, so a bare name such as "editor" is found only among the
// files made here. The members are initialised in the order declared, so temp_ must stay ahead of
// tools_.
class DesktopEntries : public ::testing::Test {
protected:
    DesktopEntries() {
        write_program(tools_ / "editor");
        write_program(tools_ / "with space" / "prog");
        write_program(tools_ / "unins000");
        write_program(tools_ / "capital");
        write_program(tools_ / "deep");
        write_program(tools_ / "on-path");
        // The Exec lines in InstalledApps begin with flatpak or env; both must exist on PATH, or
        // those entries would count as not installed.
        write_program(tools_ / "flatpak");
        write_program(tools_ / "env");
        std::filesystem::create_directories(temp_ / "bin");
        // Lets a test tell a resolved path from a found one: editor-link is found in bin, but the
        // expected program is tools/editor.
        std::filesystem::create_symlink(tools_ / "editor", temp_ / "bin" / "editor-link");
        environment_.set("PATH", (temp_ / "bin").string() + ":" + tools_.string());
    }

    std::string program(const std::string& name) const { return (tools_ / name).string(); }

    testing::TempFolder temp_;
    std::filesystem::path tools_ = temp_ / "tools";
    testing::ScopedEnvironment environment_;
};

// TryExec outranks Exec both ways: with Exec=on-path, TryExec=capital yields capital, and
// TryExec=not-installed yields nothing although on-path exists. The Type must be there and be
// Application, and the keys must be in the [Desktop Entry] group.
TEST_F(DesktopEntries, TheProgramIsTryExecOrTheFirstWordOfExecFoundAndResolved) {
    struct Case {
        std::string contents;
        std::optional<std::string> program;
    } cases[] = {
        {entry("A", program("editor") + " %F"), program("editor")},
        {entry("A", "editor-link --new-window %U"), program("editor")},         // PATH, then the link
        {entry("A", (temp_ / "bin/editor-link").string()), program("editor")},  // the link itself
        {entry("A", "\"" + program("with space/prog") + "\" %u"), program("with space/prog")},
        {entry("A", "on-path", "TryExec=capital\n"), program("capital")},
        {entry("A", "not-installed %f"), std::nullopt},
        {entry("A", "on-path", "TryExec=not-installed\n"), std::nullopt},
        {"[Desktop Entry]\nType=Link\nName=A\nExec=editor\n", std::nullopt},
        {"[Desktop Entry]\nName=A\nExec=editor\n", std::nullopt},  // no type
        {"[Other Group]\nType=Application\nExec=editor\n", std::nullopt},
        {"not a key file", std::nullopt},
    };
    for (const auto& c : cases) {
        write_file(temp_ / "case.desktop", c.contents);
        EXPECT_EQ(desktop_entry_program((temp_ / "case.desktop").string()), c.program) << c.contents;
    }
    EXPECT_EQ(desktop_entry_program((temp_ / "missing.desktop").string()), std::nullopt);
}

// Of the twelve entries four survive. Those to be dropped for their name, a key, the file
// extension or the depth start on-path, which no surviving entry uses; if one slipped through, it
// would be listed and not be hidden as a duplicate.
TEST_F(DesktopEntries, TheAppsScanListsEachProgramOnceWithTheUsersEntryFirst) {
    auto user = temp_ / "home-data" / "applications";
    auto system = temp_ / "system-data" / "applications";
    environment_.set("XDG_DATA_HOME", (temp_ / "home-data").string());
    // The second folder is never created: a listed folder that does not exist must not disturb the
    // scan.
    environment_.set("XDG_DATA_DIRS", (temp_ / "system-data").string() + ":" + (temp_ / "absent").string());

    write_file(user / "editor.desktop", entry("Editor", "editor-link %F"));
    // The file name differs from the user's, so only the program can match: editor-link resolves
    // to this same tools/editor.
    write_file(system / "editor-system.desktop", entry("Editor (system)", program("editor")));  // same program
    write_file(system / "quoted.desktop", entry("Quoted", "\"" + program("with space/prog") + "\""));
    write_file(system / "CAPS.DESKTOP", entry("capital letters", program("capital")));
    write_file(system / "uninstall.desktop", entry("Uninstall Editor", program("on-path")));
    // The name is harmless here; it is the program, unins000, that has the entry left out.
    write_file(system / "remover.desktop", entry("Remover", program("unins000")));
    write_file(system / "hidden.desktop", entry("Hidden", program("on-path"), "Hidden=true\n"));
    write_file(system / "nodisplay.desktop", entry("No Display", program("on-path"), "NoDisplay=true\n"));
    write_file(system / "missing.desktop", entry("Missing", "not-installed"));
    write_file(system / "readme.txt", entry("Not an entry", program("on-path")));
    // Eight folders down is still scanned, while the ninth level on the next line is not.
    write_file(system / "1/2/3/4/5/6/7/8/deep8.desktop", entry("Deep Eight", program("deep")));
    write_file(system / "1/2/3/4/5/6/7/8/9/deep9.desktop", entry("Deep Nine", program("on-path")));

    XdgPlaces places;
    DesktopEntryReader reader;
    auto found = apps_scan({places, reader, freedesktop_shortcuts()});

    // Sorted by name without regard to case: by bytes, "capital letters" would come after
    // "Quoted".
    std::vector<ScanEntry> expected{
        {"capital letters", (system / "CAPS.DESKTOP").string()},
        {"Deep Eight", (system / "1/2/3/4/5/6/7/8/deep8.desktop").string()},
        {"Editor", (user / "editor.desktop").string()},
        {"Quoted", (system / "quoted.desktop").string()},
    };
    EXPECT_EQ(found, expected);
}

// A system as people have it: Flatpak's exported entries in their own data folder listed
// before the distribution's, a user's entry that hides one of them, and names in several
// languages.
class InstalledApps : public DesktopEntries {
protected:
    InstalledApps() {
        environment_.set("XDG_DATA_HOME", (temp_ / "home-data").string());
        environment_.set("XDG_DATA_DIRS",
                         (temp_ / "flatpak/exports/share").string() + ":" + (temp_ / "system-data").string());
        // Clears the language of whoever runs the tests, so the untranslated names are expected
        // unless a test sets a variable.
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) environment_.set(variable, {});

        // Each call writes an entry whose first word is flatpak, so the apps differ only in what
        // follows it. The names text precedes Exec and has to end with a newline. Translations are
        // passed ahead of the plain Name, so taking the first name line would give the wrong
        // answer.
        auto flatpak_entry = [&](const std::string& id, const std::string& command, const std::string& names) {
            std::string exec = "flatpak run --branch=stable --arch=x86_64 --command=" + command +
                               " --file-forwarding " + id + " @@u %U @@";
            write_file(flatpaks_ / (id + ".desktop"),
                       "[Desktop Entry]\nType=Application\n" + names + "Exec=" + exec + "\nX-Flatpak=" + id + "\n");
        };
        flatpak_entry("org.gnome.Maps", "gnome-maps", "Name[de]=Karten\nName[vi]=Bản đồ\nName=Maps\n");
        flatpak_entry("org.gimp.GIMP", "gimp-2.10",
                      "Name[de_DE]=GIMP (Deutschland)\nName[de]=GIMP (Deutsch)\nName=GNU Image Manipulation Program\n");
        flatpak_entry("com.example.Secret", "secret", "Name=Secret\n");
        // Has neither Type nor Name, yet its ID and Hidden=true are enough to hide Flatpak's
        // Secret.
        write_file(user_ / "com.example.Secret.desktop", "[Desktop Entry]\nHidden=true\n");
        // The distribution's own Maps: the Flatpak entry of that ID comes first and hides it.
        write_file(system_ / "org.gnome.Maps.desktop", entry("Maps (system)", program("editor")));
        // This and the next entry both start env with editor; the extra variable makes them
        // separate commands, and both are expected.
        write_file(system_ / "debug-editor.desktop", entry("Editor (debug)", "env EDITOR_DEBUG=1 editor %F"));
        write_file(system_ / "editor.desktop", entry("Editor", "env editor %F"));
        write_file(system_ / "kde/konsole.desktop", entry("Konsole", program("on-path")));
        // An ID joins subfolders with a dash, so kde/konsole.desktop has the ID
        // kde-konsole.desktop and this user entry replaces it.
        write_file(user_ / "kde-konsole.desktop", entry("Konsole (mine)", program("on-path") + " --mine"));
        // A user entry that is itself not shown still claims its ID, so the system's Helper must
        // not appear in its place.
        write_file(user_ / "helper.desktop", entry("Helper", program("capital"), "NoDisplay=true\n"));
        write_file(system_ / "helper.desktop", entry("Helper (system)", program("deep")));
    }

    // Makes new places and reader objects on each call, so they carry nothing over from a scan
    // under another language.
    std::vector<ScanEntry> scan() {
        XdgPlaces places;
        DesktopEntryReader reader;
        return apps_scan({places, reader, freedesktop_shortcuts()});
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& found : scan()) out.push_back(found.name);
        return out;
    }

    // These initialisers run before the constructor's body, which writes below all three folders,
    // and after the base class has made temp_.
    std::filesystem::path user_ = temp_ / "home-data/applications";
    std::filesystem::path flatpaks_ = temp_ / "flatpak/exports/share/applications";
    std::filesystem::path system_ = temp_ / "system-data/applications";
};

TEST_F(InstalledApps, EachFlatpakAndEachCommandIsItsOwnAppAndTheFirstIdWins) {
    std::vector<ScanEntry> expected{
        {"Editor", (system_ / "editor.desktop").string()},
        {"Editor (debug)", (system_ / "debug-editor.desktop").string()},
        {"GNU Image Manipulation Program", (flatpaks_ / "org.gimp.GIMP.desktop").string()},
        {"Konsole (mine)", (user_ / "kde-konsole.desktop").string()},
        {"Maps", (flatpaks_ / "org.gnome.Maps.desktop").string()},
    };
    EXPECT_EQ(scan(), expected);
}

// Traces the fallback for GIMP: de_DE finds Name[de_DE], de_AT has no name of its own and takes
// Name[de], and vi_VN finds neither and takes the plain Name. Sorting follows translation, so Maps
// comes last but Karten stands before Konsole.
TEST_F(InstalledApps, NamesAreInTheUsersLanguage) {
    using Names = std::vector<std::string>;
    const std::tuple<const char*, const char*, Names> cases[] = {
        {"LANG", "de_DE.UTF-8", {"Editor", "Editor (debug)", "GIMP (Deutschland)", "Karten", "Konsole (mine)"}},
        {"LANG", "de_AT.UTF-8", {"Editor", "Editor (debug)", "GIMP (Deutsch)", "Karten", "Konsole (mine)"}},
        {"LC_MESSAGES",
         "vi_VN.UTF-8",
         {"Bản đồ", "Editor", "Editor (debug)", "GNU Image Manipulation Program", "Konsole (mine)"}},
        {"LANG", "C", {"Editor", "Editor (debug)", "GNU Image Manipulation Program", "Konsole (mine)", "Maps"}},
    };
    for (const auto& [variable, locale, expected] : cases) {
        // Lives for one pass only: LC_MESSAGES left over from the Vietnamese case would outrank
        // LANG=C in the next.
        testing::ScopedEnvironment language;
        language.set(variable, locale);
        EXPECT_EQ(names(), expected) << variable << "=" << locale;
    }
}

TEST_F(InstalledApps, AFifoNamedLikeAnEntryDoesNotHoldTheScan) {
    // Opening a FIFO for reading normally blocks until a writer comes; the .desktop ending keeps
    // the scan from passing it over by name.
    auto fifo = system_ / "stuck.desktop";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Runs on its own thread so that the wait can time out. The future's destructor waits for that
    // thread, so a blocked scan has to be released before the test can return.
    auto scanning = std::async(std::launch::async, [&] { return scan(); });
    if (scanning.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // Open the other end so that the blocked reader, and the test, can end.
        ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
        FAIL() << "the scan waits on a FIFO";
    }
    // The same five apps as without the FIFO: it adds no entry and costs none.
    EXPECT_EQ(scanning.get().size(), 5u);
    EXPECT_EQ(desktop_entry_program(fifo.string()), std::nullopt);
}

}  // namespace
}  // namespace ostavel
