// How a typed target becomes a pin: trimming, kind and label.

#include "core/target_path.h"
#include "core/pin_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

TEST(TrimTarget, WhiteSpaceThenQuotesAtBothEnds) {
    const std::pair<const char*, const char*> cases[] = {
        {"  \"C:\\Program Files\\App\\app.exe\"  ", "C:\\Program Files\\App\\app.exe"},
        {"\"\" C:\\a b \"\"", " C:\\a b "},  // spaces that were inside the quotes stay
        {"\u3000/opt/x\u00A0", "/opt/x"},
        {"C:\\a\"b", "C:\\a\"b"},
        {" \" \" ", " "},
        {"  \"\"  ", ""},
    };
    for (const auto& [given, trimmed] : cases) EXPECT_EQ(trim_target(given), trimmed) << given;
}

struct TargetCase {
    const char* target;
    PinKind kind;
    const char* label;
};

TEST(ClassifyAndLabel, TargetsThatDoNotExistAreReadByTheirText) {
    const TargetCase cases[] = {
        {"C:\\Tools\\Editor.EXE", PinKind::app, "Editor"},
        {"C:\\Users\\me\\Desktop\\Mail.lnk", PinKind::app, "Mail"},
        {"C:\\Users\\me\\Desktop\\Mail.Lnk", PinKind::app, "Mail"},
        {"D:\\", PinKind::folder, "D:"},
        {"C:\\reports\\q3.xlsx", PinKind::file, "q3.xlsx"},
        {"C:\\notes\\ideas", PinKind::file, "ideas"},
        {"C:\\new\\archive\\", PinKind::folder, "archive"},
        {"C:\\new\\archive/", PinKind::folder, "archive"},
        {"C:\\odd\\name.", PinKind::file, "name."},        // an empty extension is still an extension
        {"/home/me/.profile", PinKind::file, ".profile"},  // a leading dot is no extension
        {"C:\\a\\..", PinKind::file, ".."},
        {"C:\\bin\\tool.tar.exe", PinKind::app, "tool.tar"},
        {"\\\\server\\share\\", PinKind::folder, "\\\\server\\share"},
        {"\\\\server\\share\\doc.txt", PinKind::file, "doc.txt"},
        {"C:", PinKind::file, "C:"},
        {"///", PinKind::folder, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classify_target(c.target, windows_shortcuts()), c.kind) << c.target;
        EXPECT_EQ(derive_label(c.target, c.kind), c.label) << c.target;
    }
}

TEST(ClassifyAndLabel, AnExistingFolderIsAFolderWhateverItsName) {
    testing::TempFolder temp;
    std::filesystem::create_directories(temp / "Setup.exe");
    if (!testing::make_folder_link(temp / "Setup.exe", temp / "link"))
        GTEST_SKIP() << "this system makes no folder links";
    for (const auto& target : {temp / "Setup.exe", temp / "link"}) {
        for (const auto* traits : {&windows_shortcuts(), &freedesktop_shortcuts()}) {
            EXPECT_EQ(classify_target(target.string(), *traits), PinKind::folder) << target;
        }
    }
    EXPECT_EQ(derive_label((temp / "Setup.exe").string() + "/", PinKind::folder), "Setup.exe");
}

TEST(ClassifyAndLabel, OnLinuxEntriesAndProgramsWithAnExecuteBitAreApps) {
    testing::TempFolder temp;
    testing::write_file(temp / "tool", "#!/bin/sh\n");
    std::filesystem::permissions(temp / "tool", std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    testing::write_file(temp / "notes", "plain text");
    const std::tuple<std::string, PinKind, std::string> cases[] = {
        {(temp / "tool").string(), PinKind::app, "tool"},
        {(temp / "notes").string(), PinKind::file, "notes"},
        {"/usr/share/applications/Org.Gnome.Maps.DESKTOP", PinKind::app, "Org.Gnome.Maps"},
        {"/opt/Setup.EXE", PinKind::app, "Setup"},
        {"/srv/missing-program", PinKind::file, "missing-program"},
    };
    for (const auto& [target, kind, label] : cases) {
        EXPECT_EQ(classify_target(target, freedesktop_shortcuts()), kind) << target;
        EXPECT_EQ(derive_label(target, kind), label) << target;
    }
    // The Windows rules know nothing of execute bits or desktop entries.
    EXPECT_EQ(classify_target((temp / "tool").string(), windows_shortcuts()), PinKind::file);
    EXPECT_EQ(classify_target("/a/b.desktop", windows_shortcuts()), PinKind::file);
}

}  // namespace
}  // namespace ostavel
