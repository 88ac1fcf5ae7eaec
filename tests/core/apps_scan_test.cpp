// The installed-apps scan over real shortcut folders in a temp folder, with the shortcuts'
// targets supplied by a fake reader.

#include "core/apps_scan.h"
#include "fake_ports.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
        for (const auto& entry : apps_scan({places_, shortcuts_, windows_shortcuts()})) out.push_back(entry.name);
        return out;
    }

    testing::TempFolder temp_;
    testing::FakePlaces places_;
    testing::FakeShortcutReader shortcuts_;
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
    std::filesystem::create_directory_symlink(temp_ / "elsewhere", temp_ / "user" / "link");
    EXPECT_EQ(names(), (Names{"Deep Eight"}));
}

TEST_F(AppsScan, NoRootsOrARootListedTwiceGiveNoSurprises) {
    EXPECT_EQ(names(), Names{});
    places_.roots = {(temp_ / "user").string(), (temp_ / "user").string()};
    shortcut("user", "One.lnk", R"(C:\One\one.exe)");
    EXPECT_EQ(names(), (Names{"One"}));
}

TEST_F(AppsScan, OnLinuxDesktopEntriesNameTheAppAndOnlyExecutablesCount) {
    places_.roots = {(temp_ / "applications").string()};
    auto program = temp_ / "bin" / "editor";
    testing::write_file(program, "#!/bin/sh\n");
    ::chmod(program.c_str(), 0755);
    testing::write_file(temp_ / "bin" / "notes.txt", "");
    auto entry = [&](const std::string& file, const std::string& body, const std::filesystem::path& target) {
        shortcut("applications", file, target.string());
        testing::write_file(temp_ / "applications" / file, body);
    };
    entry("editor.desktop", "[Desktop Entry]\nType=Application\nName=Text Editor\nName[vi]=Soạn thảo\n", program);
    entry("hidden.desktop", "[Desktop Entry]\nName=Hidden One\nHidden=true\n", temp_ / "bin" / "other");
    entry("nodisplay.desktop", "[Desktop Entry]\nName=Helper\nNoDisplay=true\n", program);
    entry("notes.desktop", "[Desktop Entry]\nName=Notes\n", temp_ / "bin" / "notes.txt");
    entry("nameless.desktop", "[Desktop Entry]\nExec=editor\n", program);
    entry("editor.lnk", "", program);
    auto entries = apps_scan({places_, shortcuts_, freedesktop_shortcuts()});
    EXPECT_EQ(entries, (std::vector<ScanEntry>{{"Text Editor", (temp_ / "applications/editor.desktop").string()}}));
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
