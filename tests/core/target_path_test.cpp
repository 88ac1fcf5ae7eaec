// How a typed target becomes a pin: trimming, kind and label.

#include "core/pins/pin_store.h"
#include "core/pins/target_path.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// Follows a typed target through its three steps: trimming, choosing the kind, and deriving a
// label from path and kind. What exists on disk decides first, so a folder is a folder whatever
// its name. For other targets the text alone decides.
TEST(TrimTarget, WhiteSpaceThenQuotesAtBothEnds) {
    // Each kind of character is trimmed once, white space first. From a blank, a quote, a blank, a
    // quote and a blank, the blank between the quotes is left, because white space is not trimmed
    // again.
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
    // A separator at the end means a folder, an .exe or .lnk ending in any case means an app, and
    // the rest are files. Only an app's label loses its extension, and only the last one:
    // tool.tar.exe becomes "tool.tar". A share has no last part of its own, so its label is the
    // whole \\server\share.
    const TargetCase cases[] = {
        {"C:\\Tools\\Editor.EXE", PinKind::app, "Editor"},
        {"C:\\Users\\me\\Desktop\\Mail.lnk", PinKind::app, "Mail"},
        {"C:\\Users\\me\\Desktop\\Mail.Lnk", PinKind::app, "Mail"},
        {"D:\\", PinKind::folder, "D:"},
        {"C:\\reports\\q3.xlsx", PinKind::file, "q3.xlsx"},
        {"C:\\notes\\ideas", PinKind::file, "ideas"},
        {"C:\\new\\archive\\", PinKind::folder, "archive"},
        {"C:\\new\\archive/", PinKind::folder, "archive"},
        {"C:\\odd\\name.", PinKind::file, "name."},          // an empty extension is still an extension
        {"/home/me/.profile", PinKind::file, ".profile"},    // a leading dot is no extension
        {"C:\\no such folder\\a\\..", PinKind::file, ".."},  // Windows reads it as the missing parent
        {"C:\\bin\\tool.tar.exe", PinKind::app, "tool.tar"},
        {"\\\\server\\share\\", PinKind::folder, "\\\\server\\share"},
        {"\\\\server\\share\\doc.txt", PinKind::file, "doc.txt"},
        {"C:", PinKind::file, "C:"},
        {"///", PinKind::folder, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classify_target(c.target, windows_shortcuts()), c.kind) << c.target;
        // Gets the expected kind, not the one just worked out, so a wrong kind does not spoil the
        // label check as well.
        EXPECT_EQ(derive_label(c.target, c.kind), c.label) << c.target;
    }
}

TEST(ClassifyAndLabel, AnExistingFolderIsAFolderWhateverItsName) {
    testing::TempFolder temp;
    // Named like a program on purpose: by its text alone it would be an app.
    std::filesystem::create_directories(temp / "Setup.exe");
    std::vector<std::string> targets{path_text(temp / "Setup.exe")};
    // Wine makes no folder links.
    if (testing::make_folder_link(temp / "Setup.exe", temp / "link")) targets.push_back(path_text(temp / "link"));
    for (const auto& target : targets) {
        for (const auto* traits : {&windows_shortcuts(), &freedesktop_shortcuts()}) {
            EXPECT_EQ(classify_target(target, *traits), PinKind::folder) << target;
        }
    }
    // The slash at the end is dropped, but ".exe" stays, because a folder's name has no extension
    // to hide.
    EXPECT_EQ(derive_label(targets.front() + "/", PinKind::folder), "Setup.exe");
}

}  // namespace
}  // namespace ostavel
