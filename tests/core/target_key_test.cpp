// The key by which executables are compared, and the file name within it.

#include "core/pins/target_key.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// Checks that different spellings of one path give the same key, and that a file name can be cut
// from such a key. The path is treated as text only: "\a\.." stays in the key and a short name
// such as progra~1 is not expanded.
TEST(NormalizeTarget, CaseSlashesQuotesAndWhiteSpaceDoNotMatterAnythingElseDoes) {
    // Lower case goes beyond ASCII, and the text can grow: U+0130 becomes two code points, i and
    // U+0307.
    const std::pair<const char*, const char*> cases[] = {
        {"C:/Program Files/App/App.exe", R"(c:\program files\app\app.exe)"},
        {" \t\"\"C:\\Tools\\app.exe\"\u00A0", R"(c:\tools\app.exe)"},
        {R"(C:\A\..\B\app.exe)", R"(c:\a\..\b\app.exe)"},
        {R"(C:\PROGRA~1\app.exe)", R"(c:\progra~1\app.exe)"},
        {"C:\\\u0130STANBUL\\\u03A3.exe", "c:\\i\u0307stanbul\\\u03C3.exe"},
        {"/usr/bin/Firefox", R"(\usr\bin\firefox)"},
        {"", ""},
    };
    for (const auto& [path, key] : cases) EXPECT_EQ(normalize_target(path), key) << path;
}

TEST(TargetFileName, TheTextAfterTheLastBackslash) {
    // A key that ends in a backslash has no file name, which is reported as no value rather than
    // as an empty text.
    const std::pair<const char*, std::optional<std::string_view>> cases[] = {
        {R"(c:\windows\system32\notepad.exe)", "notepad.exe"},
        {"notepad.exe", "notepad.exe"},
        {R"(c:\tools\)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(target_file_name(key), name) << key;
}

}  // namespace
}  // namespace ostavel
