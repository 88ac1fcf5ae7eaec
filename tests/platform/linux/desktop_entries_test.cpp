// Desktop entries as app shortcuts: the program an entry starts, and the installed-apps scan
// over entry folders laid out as a real system has them.

#include "platform/linux/desktop_entries.h"
#include "core/apps_scan.h"
#include "platform/linux/xdg_places.h"
#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

using testing::write_file;

void write_program(const std::filesystem::path& path) {
    write_file(path, "#!/bin/sh\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

std::string entry(const std::string& name, const std::string& exec, const std::string& more = "") {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + more;
}

class DesktopEntries : public ::testing::Test {
protected:
    DesktopEntries() {
        write_program(tools_ / "editor");
        write_program(tools_ / "with space" / "prog");
        write_program(tools_ / "unins000");
        write_program(tools_ / "capital");
        write_program(tools_ / "deep");
        write_program(tools_ / "on-path");
        std::filesystem::create_directories(temp_ / "bin");
        std::filesystem::create_symlink(tools_ / "editor", temp_ / "bin" / "editor-link");
        environment_.set("PATH", (temp_ / "bin").string() + ":" + tools_.string());
    }

    std::string program(const std::string& name) const { return (tools_ / name).string(); }

    testing::TempFolder temp_;
    std::filesystem::path tools_ = temp_ / "tools";
    testing::ScopedEnvironment environment_;
};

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

TEST_F(DesktopEntries, TheAppsScanListsEachProgramOnceWithTheUsersEntryFirst) {
    auto user = temp_ / "home-data" / "applications";
    auto system = temp_ / "system-data" / "applications";
    environment_.set("XDG_DATA_HOME", (temp_ / "home-data").string());
    environment_.set("XDG_DATA_DIRS", (temp_ / "system-data").string() + ":" + (temp_ / "absent").string());

    write_file(user / "editor.desktop", entry("Editor", "editor-link %F"));
    write_file(system / "editor-system.desktop", entry("Editor (system)", program("editor")));  // same program
    write_file(system / "quoted.desktop", entry("Quoted", "\"" + program("with space/prog") + "\""));
    write_file(system / "CAPS.DESKTOP", entry("capital letters", program("capital")));
    write_file(system / "uninstall.desktop", entry("Uninstall Editor", program("on-path")));
    write_file(system / "remover.desktop", entry("Remover", program("unins000")));
    write_file(system / "hidden.desktop", entry("Hidden", program("on-path"), "Hidden=true\n"));
    write_file(system / "nodisplay.desktop", entry("No Display", program("on-path"), "NoDisplay=true\n"));
    write_file(system / "missing.desktop", entry("Missing", "not-installed"));
    write_file(system / "readme.txt", entry("Not an entry", program("on-path")));
    write_file(system / "1/2/3/4/5/6/7/8/deep8.desktop", entry("Deep Eight", program("deep")));
    write_file(system / "1/2/3/4/5/6/7/8/9/deep9.desktop", entry("Deep Nine", program("on-path")));

    XdgPlaces places;
    DesktopEntryReader reader;
    auto found = apps_scan({places, reader, freedesktop_shortcuts()});

    std::vector<ScanEntry> expected{
        {"capital letters", (system / "CAPS.DESKTOP").string()},
        {"Deep Eight", (system / "1/2/3/4/5/6/7/8/deep8.desktop").string()},
        {"Editor", (user / "editor.desktop").string()},
        {"Quoted", (system / "quoted.desktop").string()},
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace ostavel
