// The installed-apps scan over real shortcut folders in a temp folder, with the shortcuts'
// targets supplied by a fake reader.

#include "core/apps_scan.h"
#include "fake_ports.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

class AppsScan : public ::testing::Test {
protected:
    // A shortcut file under `root`, pointing to `program` (nothing: it cannot be resolved).
    void shortcut(const std::string& root, const std::string& relative, std::optional<std::string> program) {
        auto path = temp_ / root / relative;
        testing::write_file(path, "");
        if (program) shortcuts_.targets[path.string()] = *program;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& entry : apps_scan({places_, shortcuts_, *traits_})) out.push_back(entry.name);
        return out;
    }

    testing::TempFolder temp_;
    testing::FakePlaces places_;
    testing::FakeShortcutReader shortcuts_;
    const ShortcutTraits* traits_ = &windows_shortcuts();
};

using Names = std::vector<std::string>;

TEST_F(AppsScan, EntriesAreNamedAfterTheShortcutAndTargetIt) {
    places_.roots = {(temp_ / "user").string()};
    shortcut("user", "Programs/Visual Studio Code.lnk", R"(C:\VS Code\Code.exe)");
    auto entries = apps_scan({places_, shortcuts_, windows_shortcuts()});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], (ScanEntry{"Visual Studio Code", (temp_ / "user/Programs/Visual Studio Code.lnk").string()}));
    EXPECT_EQ(render_scan_entries(entries),
              R"([{"name":"Visual Studio Code","target":")" + entries[0].target + R"("}])");
}

TEST_F(AppsScan, UninstallersAndWhatIsNoProgramAreLeftOut) {
    places_.roots = {(temp_ / "user").string()};
    shortcut("user", "Uninstall Foo.lnk", R"(C:\Foo\foo.exe)");
    shortcut("user", "Bar UNINS.lnk", R"(C:\Bar\bar.exe)");
    shortcut("user", "GỠ CÀI ĐẶT Baz.lnk", R"(C:\Baz\baz.exe)");
    shortcut("user", "Gỡ bỏ Qux.lnk", R"(C:\Qux\qux.exe)");
    shortcut("user", "Harmless.lnk", R"(C:\Harm\UNINS000.EXE)");
    shortcut("user", "Console.lnk", R"(C:\Windows\System32\compmgmt.msc)");
    shortcut("user", "Help.lnk", R"(C:\Docs\help.chm)");
    shortcut("user", "Folder.lnk", R"(C:\Docs)");
    shortcut("user", "Broken.lnk", std::nullopt);
    shortcut("user", ".lnk", R"(C:\Hidden\hidden.exe)");
    shortcut("user", "Readme.txt", R"(C:\Readme\readme.exe)");
    shortcut("user", "Go\u031B\u0303 bo\u0309 Decomposed.lnk", R"(C:\Dec\dec.exe)");  // combining accents
    shortcut("user", "Mail.LNK", R"(C:\Mail\mail.exe)");
    EXPECT_EQ(names(), (Names{"Go\u031B\u0303 bo\u0309 Decomposed", "Mail"}));
}

TEST_F(AppsScan, TheUsersShortcutWinsOverTheAllUsersOneForTheSameProgram) {
    places_.roots = {(temp_ / "Users/me/Programs").string(), (temp_ / "ProgramData/Programs").string()};
    shortcut("ProgramData/Programs", "Alpha Editor.lnk", R"(c:\apps\EDITOR.EXE)");
    shortcut("Users/me/Programs", "Zed Editor.lnk", "C:/Apps/editor.exe");
    shortcut("ProgramData/Programs", "Notes.lnk", R"(C:\Notes\notes.exe)");
    shortcut("Users/me/Programs", "notes.lnk", R"(C:\Notes2\notes.exe)");
    EXPECT_EQ(names(), (Names{"notes", "Notes", "Zed Editor"}));
}

TEST_F(AppsScan, WithinARootTheFirstPathComponentByComponentWins) {
    places_.roots = {(temp_ / "user").string()};
    shortcut("user", "Tools-Old.lnk", R"(C:\Tools\tool.exe)");
    shortcut("user", "Tools/Zeta.lnk", R"(C:\Tools\tool.exe)");
    shortcut("user", "b/mail.lnk", R"(C:\Mail2\mail.exe)");
    shortcut("user", "a/Mail.lnk", R"(C:\Mail1\mail.exe)");
    EXPECT_EQ(names(), (Names{"Mail", "mail", "Zeta"}));
}

TEST_F(AppsScan, TheWalkGoesEightFoldersDownAndNotThroughLinks) {
    places_.roots = {(temp_ / "user").string(), (temp_ / "missing").string()};
    shortcut("user", "1/2/3/4/5/6/7/8/Deep Eight.lnk", R"(C:\D8\d8.exe)");
    shortcut("user", "1/2/3/4/5/6/7/8/9/Deep Nine.lnk", R"(C:\D9\d9.exe)");
    shortcut("elsewhere", "Linked.lnk", R"(C:\L\linked.exe)");
    if (!testing::make_folder_link(temp_ / "elsewhere", temp_ / "user" / "link"))
        GTEST_SKIP() << "this system makes no folder links";
    EXPECT_EQ(names(), (Names{"Deep Eight"}));
}

TEST_F(AppsScan, NoRootsOrARootListedTwiceGiveNoSurprises) {
    EXPECT_EQ(names(), Names{});
    places_.roots = {(temp_ / "user").string(), (temp_ / "user").string()};
    shortcut("user", "One.lnk", R"(C:\One\one.exe)");
    EXPECT_EQ(names(), (Names{"One"}));
}

// Desktop entries under two roots: the user's first, then a system one.
class DesktopEntryScan : public AppsScan {
protected:
    DesktopEntryScan() {
        traits_ = &freedesktop_shortcuts();
        places_.roots = {(temp_ / "home/applications").string(), (temp_ / "usr/applications").string()};
        for (const char* name : {"editor", "flatpak", "env", "sh", "unins000"}) {
            testing::write_file(temp_ / "bin" / name, "#!/bin/sh\n");
            using std::filesystem::perms;
            std::filesystem::permissions(temp_ / "bin" / name, perms::owner_all | perms::group_read |
                                                                   perms::group_exec | perms::others_read |
                                                                   perms::others_exec);
        }
        testing::write_file(temp_ / "bin" / "notes.txt", "");
    }
    std::string program(const std::string& name) { return (temp_ / "bin" / name).string(); }
    // An entry file at `root`/`relative`, read as `read` says.
    void entry(const std::string& root, const std::string& relative, AppShortcut read) {
        auto path = temp_ / root / "applications" / relative;
        testing::write_file(path, "");
        shortcuts_.app_shortcuts[path.string()] = std::move(read);
    }
    AppShortcut app(const std::string& name, std::vector<std::string> command) {
        return {command.front(), std::move(command), name, false};
    }
    std::vector<ScanEntry> scan() { return apps_scan({places_, shortcuts_, freedesktop_shortcuts()}); }
    std::string target(const std::string& root, const std::string& relative) {
        return (temp_ / root / "applications" / relative).string();
    }
};

TEST_F(DesktopEntryScan, EachCommandIsOneAppSoLaunchersDoNotCollapse) {
    auto flatpak = program("flatpak");
    entry("usr", "org.gnome.Maps.desktop", app("Maps", {flatpak, "run", "org.gnome.Maps"}));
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
    entry("home", "editor.desktop", app("My Editor", {program("editor"), "--mine"}));
    entry("usr", "editor.desktop", app("Editor", {program("editor")}));
    // A subfolder's entry has the ID "kde-konsole.desktop" and hides the plain file of that ID.
    entry("home", "kde/konsole.desktop", app("Konsole (mine)", {program("sh"), "konsole"}));
    entry("usr", "kde-konsole.desktop", app("Konsole", {program("sh"), "konsole", "--system"}));
    // A broken entry still claims its ID.
    entry("home", "broken.desktop", AppShortcut{});
    entry("usr", "broken.desktop", app("Broken", {program("sh"), "broken"}));

    EXPECT_EQ(scan(), (std::vector<ScanEntry>{{"Konsole (mine)", target("home", "kde/konsole.desktop")},
                                              {"My Editor", target("home", "editor.desktop")}}));
}

TEST_F(DesktopEntryScan, NamelessEntriesAndWhatIsNoProgramAreLeftOut) {
    entry("usr", "editor.desktop", app("Text Editor", {program("editor")}));
    AppShortcut nameless = app("", {program("env"), "x"});
    nameless.name.reset();
    entry("usr", "nameless.desktop", nameless);
    entry("usr", "empty-name.desktop", app("", {program("env"), "y"}));
    entry("usr", "notes.desktop", app("Notes", {program("notes.txt")}));
    entry("usr", "remover.desktop", app("Remover", {program("unins000")}));
    AppShortcut not_installed = app("Missing", {"/nowhere/missing"});
    not_installed.program.reset();  // TryExec names a program that is not there
    entry("usr", "missing.desktop", not_installed);
    entry("usr", "uninstall.desktop", app("Uninstall Editor", {program("editor"), "--uninstall"}));
    EXPECT_EQ(names(), (Names{"Text Editor"}));
}

TEST(PathLess, ComponentByComponentEachByItsCharacters) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"P/Tools/z.lnk", "P/Tools-Old.lnk", true},
        {"P/Tools-Old.lnk", "P/Tools/z.lnk", false},
        {"P/B.lnk", "P/a.lnk", true},  // capitals first
        {R"(P\a)", "P/a/b", true},
        {"P/a", "P/a", false},
        {"P/\u00E9", "P/z", false},  // by code point
    };
    for (const auto& [a, b, less] : cases) EXPECT_EQ(path_less(a, b), less) << a << " < " << b;
}

}  // namespace
}  // namespace ostavel
