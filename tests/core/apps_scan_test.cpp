// The installed-apps scan with the system's shortcut rules: names, filters, order and the walk.

#include "apps_scan_fixture.h"
#include "text/json_text.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// An entry is named by the shortcut's file name without ".lnk", so the "Programs" folder leaves no
// trace in the name. Its target is the path of the shortcut itself, not the Code.exe it points to.
TEST_F(AppsScan, EntriesAreNamedAfterTheShortcutAndTargetIt) {
    places_.roots = {at("user")};
    shortcut("user", "Programs/Visual Studio Code.lnk", R"(C:\VS Code\Code.exe)");
    auto entries = apps_scan({places_, shortcuts_, windows_shortcuts()});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], (ScanEntry{"Visual Studio Code", at("user/Programs/Visual Studio Code.lnk")}));
    // On Windows the target holds backslashes, so the expected text needs json_quote to escape it
    // as the renderer must.
    EXPECT_EQ(render_scan_entries(entries),
              R"([{"name":"Visual Studio Code","target":)" + json_quote(entries[0].target) + "}]");
}

// Each shortcut fails on one point: an uninstaller word in its name in either language and any
// case, a target that is not an .exe, no target, an empty name or a wrong extension.
TEST_F(AppsScan, UninstallersAndWhatIsNoProgramAreLeftOut) {
    places_.roots = {at("user")};
    shortcut("user", "Uninstall Foo.lnk", R"(C:\Foo\foo.exe)");
    shortcut("user", "Bar UNINS.lnk", R"(C:\Bar\bar.exe)");
    shortcut("user", "GỠ CÀI ĐẶT Baz.lnk", R"(C:\Baz\baz.exe)");
    shortcut("user", "Gỡ bỏ Qux.lnk", R"(C:\Qux\qux.exe)");
    // The name gives nothing away here; the target's file name is what drops it.
    shortcut("user", "Harmless.lnk", R"(C:\Harm\UNINS000.EXE)");
    shortcut("user", "Console.lnk", R"(C:\Windows\System32\compmgmt.msc)");
    shortcut("user", "Help.lnk", R"(C:\Docs\help.chm)");
    shortcut("user", "Folder.lnk", R"(C:\Docs)");
    shortcut("user", "Broken.lnk", std::nullopt);
    shortcut("user", ".lnk", R"(C:\Hidden\hidden.exe)");
    shortcut("user", "Readme.txt", R"(C:\Readme\readme.exe)");
    // The uninstaller words are matched without composing accents first, so this spelling passes
    // where the composed "Gỡ bỏ Qux" does not.
    shortcut("user", "Go\u031B\u0303 bo\u0309 Decomposed.lnk", R"(C:\Dec\dec.exe)");  // combining accents
    shortcut("user", "Mail.LNK", R"(C:\Mail\mail.exe)");
    EXPECT_EQ(names(), (Names{"Go\u031B\u0303 bo\u0309 Decomposed", "Mail"}));
}

// Targets are compared without regard to case or slash direction, so both editors are one program
// and the root listed first supplies the name. The two notes programs differ in folder and both
// stay; their names tie apart from case, and the first root's comes first.
TEST_F(AppsScan, TheUsersShortcutWinsOverTheAllUsersOneForTheSameProgram) {
    places_.roots = {at("Users/me/Programs"), at("ProgramData/Programs")};
    shortcut("ProgramData/Programs", "Alpha Editor.lnk", R"(c:\apps\EDITOR.EXE)");
    shortcut("Users/me/Programs", "Zed Editor.lnk", "C:/Apps/editor.exe");
    shortcut("ProgramData/Programs", "Notes.lnk", R"(C:\Notes\notes.exe)");
    shortcut("Users/me/Programs", "notes.lnk", R"(C:\Notes2\notes.exe)");
    EXPECT_EQ(names(), (Names{"notes", "Notes", "Zed Editor"}));
}

// Compared as plain text, "Tools-Old.lnk" would come before "Tools/Zeta.lnk", since '-' sorts
// below '/'. By component, "Tools" is a prefix of "Tools-Old.lnk" and so comes first, which makes
// Zeta the one kept.
TEST_F(AppsScan, WithinARootTheFirstPathComponentByComponentWins) {
    places_.roots = {at("user")};
    shortcut("user", "Tools-Old.lnk", R"(C:\Tools\tool.exe)");
    shortcut("user", "Tools/Zeta.lnk", R"(C:\Tools\tool.exe)");
    shortcut("user", "b/mail.lnk", R"(C:\Mail2\mail.exe)");
    shortcut("user", "a/Mail.lnk", R"(C:\Mail1\mail.exe)");
    EXPECT_EQ(names(), (Names{"Mail", "mail", "Zeta"}));
}

// Eight folders below the root are still read and the ninth is not. The root that does not exist
// is passed over without spoiling the scan of the other.
TEST_F(AppsScan, TheWalkGoesEightFoldersDownAndNotThroughLinks) {
    places_.roots = {at("user"), at("missing")};
    shortcut("user", "1/2/3/4/5/6/7/8/Deep Eight.lnk", R"(C:\D8\d8.exe)");
    shortcut("user", "1/2/3/4/5/6/7/8/9/Deep Nine.lnk", R"(C:\D9\d9.exe)");
    shortcut("elsewhere", "Linked.lnk", R"(C:\L\linked.exe)");
    // Where the system makes folder links (Wine makes none), one to a folder outside is not followed.
    testing::make_folder_link(temp_ / "elsewhere", temp_ / "user/link");
    EXPECT_EQ(names(), (Names{"Deep Eight"}));
}

TEST_F(AppsScan, NoRootsOrARootListedTwiceGiveNoSurprises) {
    EXPECT_EQ(names(), Names{});
    places_.roots = {at("user"), at("user")};
    shortcut("user", "One.lnk", R"(C:\One\one.exe)");
    EXPECT_EQ(names(), (Names{"One"}));
}

// Both slashes separate components, and a path that ends first is the lesser. Equal paths must
// give false, as sorting needs a strict order.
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
