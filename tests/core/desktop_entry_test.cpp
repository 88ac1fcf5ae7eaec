// Reading the keys of a desktop entry.

#include "core/desktop_entry.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// Keys outside the group are skipped, blanks around key and value are trimmed, and a localized key
// stands apart from the plain one. An unknown escape such as \q keeps its backslash.
TEST(DesktopEntry, KeysOfTheEntryGroupOnlyUnescapedFirstOneWins) {
    auto keys = desktop_entry_keys(
        "# comment\nName=Outside\n[Desktop Entry]\n  Name = Text\\sEditor\\\\1  \r\nName[vi]=Soạn thảo\n"
        "Name=Second\nComment=a\\nb\\tc\\q\nbroken line\n[Desktop Action new]\nExec=other\n");
    EXPECT_EQ(keys, (std::map<std::string, std::string, std::less<>>{
                        {"Name", "Text Editor\\1"}, {"Name[vi]", "Soạn thảo"}, {"Comment", "a\nb\tc\\q"}}));
    EXPECT_TRUE(desktop_entry_keys("").empty());
    // A file that cannot be read gives no keys rather than an exception.
    EXPECT_TRUE(read_desktop_entry("/nonexistent/x.desktop").empty());
}

}  // namespace
}  // namespace ostavel
