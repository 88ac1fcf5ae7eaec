// The Linux rules for installed apps: desktop entries and programs with an execute bit.

#include "apps_scan_fixture.h"
#include "core/pins/pin_store.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// Checks what counts as an app under the Linux rules, first for single paths, then for a scan of
// folders with desktop entries. A path is an app by its suffix in any letter case or by an execute
// bit, and an app's label drops that suffix. The scan tests put empty entry files on disk and
// register what each one says with a fake reader. A scan then takes the roots in order, lets the
// first entry of an ID win, and leaves out hidden or unusable entries and repeated commands.
TEST(ClassifyAndLabel, OnLinuxEntriesAndProgramsWithAnExecuteBitAreApps) {
    testing::TempFolder temp;
    testing::write_file(temp / "tool", "#!/bin/sh\n");
    std::filesystem::permissions(temp / "tool", std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    testing::write_file(temp / "notes", "plain text");
    // The last three paths are not created here. The two with a known suffix are apps by name
    // alone, while the one without a suffix has no execute bit to find and stays a file. Only the
    // last suffix goes from a label, so "Org.Gnome.Maps" keeps its dots.
    const std::tuple<std::string, PinKind, std::string> cases[] = {
        {path_text(temp / "tool"), PinKind::app, "tool"},
        {path_text(temp / "notes"), PinKind::file, "notes"},
        {"/usr/share/applications/Org.Gnome.Maps.DESKTOP", PinKind::app, "Org.Gnome.Maps"},
        {"/opt/Setup.EXE", PinKind::app, "Setup"},
        {"/srv/missing-program", PinKind::file, "missing-program"},
    };
    for (const auto& [target, kind, label] : cases) {
        EXPECT_EQ(classify_target(target, freedesktop_shortcuts()), kind) << target;
        EXPECT_EQ(derive_label(target, kind), label) << target;
    }
    // The Windows rules know nothing of execute bits or desktop entries.
    EXPECT_EQ(classify_target(path_text(temp / "tool"), windows_shortcuts()), PinKind::file);
    EXPECT_EQ(classify_target("/a/b.desktop", windows_shortcuts()), PinKind::file);
}

// Desktop entries under two roots: the user's first, then a system one.
class DesktopEntryScan : public AppsScan {
protected:
    DesktopEntryScan() {
        traits_ = &freedesktop_shortcuts();
        // The order matters: an entry in the first root hides one with the same ID in the second.
        places_.roots = {at("home/applications"), at("usr/applications")};
        for (std::string name : {"editor", "flatpak", "env", "sh", "unins000"}) {
            testing::write_file(temp_ / ("bin/" + name), "#!/bin/sh\n");
            using std::filesystem::perms;
            // Replaces the whole mode, giving 0755. "unins000" gets it too, so a scan that drops
            // it does so for its name and not for a missing execute bit.
            std::filesystem::permissions(temp_ / ("bin/" + name), perms::owner_all | perms::group_read |
                                                                      perms::group_exec | perms::others_read |
                                                                      perms::others_exec);
        }
        // Exists but gets no execute bit, so an entry that runs it names no program.
        testing::write_file(temp_ / "bin/notes.txt", "");
    }
    std::string program(const std::string& name) { return at("bin/" + name); }
    // An entry file at `root`/`relative`, read as `read` says.
    void entry(const std::string& root, const std::string& relative, AppShortcut read) {
        auto path = temp_ / (root + "/applications/" + relative);
        testing::write_file(path, "");
        shortcuts_.app_shortcuts[path_text(path)] = std::move(read);
    }
    AppShortcut app(const std::string& name, std::vector<std::string> command) {
        // The command must not be empty. Initialisers in braces run from left to right, so the
        // first word is copied before the command is moved away.
        return {command.front(), std::move(command), name, false};
    }
    // Gives names with targets, so a test can tell which root's file won; names() compares the
    // names alone.
    std::vector<ScanEntry> scan() { return apps_scan({places_, shortcuts_, freedesktop_shortcuts()}); }
    std::string target(const std::string& root, const std::string& relative) {
        return at(root + "/applications/" + relative);
    }
};

TEST_F(DesktopEntryScan, EachCommandIsOneAppSoLaunchersDoNotCollapse) {
    auto flatpak = program("flatpak");
    entry("usr", "org.gnome.Maps.desktop", app("Maps", {flatpak, "run", "org.gnome.Maps"}));
    // The same three words as the entry above, so only one of the two is kept. GIMP shares the
    // program but differs in its last word and stays, which leaves seven names from eight entries.
    entry("usr", "org.gnome.Maps.old.desktop", app("Maps (again)", {flatpak, "run", "org.gnome.Maps"}));
    entry("usr", "org.gimp.GIMP.desktop", app("GIMP", {flatpak, "run", "org.gimp.GIMP"}));
    entry("usr", "debug.desktop", app("Editor (debug)", {program("env"), "DEBUG=1", program("editor")}));
    entry("usr", "plain.desktop", app("Editor (plain)", {program("env"), program("editor")}));
    entry("usr", "script.desktop", app("Script", {program("sh"), "/opt/script/run.sh"}));
    entry("usr", "editor.desktop", app("Editor", {program("editor")}));
    entry("usr", "editor-new.desktop", app("New window", {program("editor"), "--new-window"}));
    EXPECT_EQ(names(), (Names{"Editor", "Editor (debug)", "Editor (plain)", "GIMP", "Maps", "New window", "Script"}));
}

TEST_F(DesktopEntryScan, TheFirstEntryOfAnIdHidesLaterOnesEvenWhenItIsHidden) {
    AppShortcut hidden_override;  // "[Desktop Entry]\nHidden=true" and nothing else
    hidden_override.hidden = true;
    AppShortcut not_shown = app("Maps", {program("flatpak"), "run", "org.gnome.Maps"});
    not_shown.hidden = true;  // NoDisplay=true

    entry("home", "org.gimp.GIMP.desktop", hidden_override);
    entry("usr", "org.gimp.GIMP.desktop", app("GIMP", {program("flatpak"), "run", "org.gimp.GIMP"}));
    entry("home", "org.gnome.Maps.desktop", not_shown);
    entry("usr", "org.gnome.Maps.desktop", app("Maps", {program("flatpak"), "run", "org.gnome.Maps"}));
    // The two editor commands differ, so the system entry is not dropped as a repeated command;
    // only the shared ID hides it.
    entry("home", "editor.desktop", app("My Editor", {program("editor"), "--mine"}));
    entry("usr", "editor.desktop", app("Editor", {program("editor")}));
    // A subfolder's entry has the ID "kde-konsole.desktop" and hides the plain file of that ID.
    entry("home", "kde/konsole.desktop", app("Konsole (mine)", {program("sh"), "konsole"}));
    entry("usr", "kde-konsole.desktop", app("Konsole", {program("sh"), "konsole", "--system"}));
    // A broken entry still claims its ID.
    entry("home", "broken.desktop", AppShortcut{});
    entry("usr", "broken.desktop", app("Broken", {program("sh"), "broken"}));

    // Ten entries share five IDs. GIMP and Maps are hidden by the user's entry, the broken one
    // yields nothing, and two remain, in order of name.
    EXPECT_EQ(scan(), (std::vector<ScanEntry>{{"Konsole (mine)", target("home", "kde/konsole.desktop")},
                                              {"My Editor", target("home", "editor.desktop")}}));
}

TEST_F(DesktopEntryScan, NamelessEntriesAndWhatIsNoProgramAreLeftOut) {
    entry("usr", "editor.desktop", app("Text Editor", {program("editor")}));
    // env is a real program, so the name is the only thing wrong here. The arguments "x" and "y"
    // differ so that neither entry is dropped as a repeat of the other.
    AppShortcut nameless = app("", {program("env"), "x"});
    nameless.name.reset();
    entry("usr", "nameless.desktop", nameless);
    entry("usr", "empty-name.desktop", app("", {program("env"), "y"}));
    entry("usr", "notes.desktop", app("Notes", {program("notes.txt")}));
    entry("usr", "remover.desktop", app("Remover", {program("unins000")}));
    AppShortcut not_installed = app("Missing", {"/nowhere/missing"});
    not_installed.program.reset();  // TryExec names a program that is not there
    entry("usr", "missing.desktop", not_installed);
    // The program is the same editor that is listed above and the command is a new one, so it is
    // the uninstalling title or argument that keeps this entry out.
    entry("usr", "uninstall.desktop", app("Uninstall Editor", {program("editor"), "--uninstall"}));
    EXPECT_EQ(names(), (Names{"Text Editor"}));
}

}  // namespace
}  // namespace ostavel
