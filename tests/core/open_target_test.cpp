// Starting programs and opening folders and files, and the texts their failures give.

#include "core/launching/open_target.h"
#include "fake_ports.h"
#include "plain_file_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace ostavel {
namespace {

using Start = testing::FakeStarter::Start;

TEST(SpawnExecutable, StartsTheWordsInTheTargetsFolder) {
    // The columns are target, argument text, expected words and expected folder. Quotes group
    // "Work Space" into one word and are dropped, while blank text or an empty pair of quotes
    // gives no word at all. A root keeps its separator, because C: alone would mean the current
    // folder of that drive. A bare name has no folder to start in.
    const std::tuple<const char*, std::optional<std::string>, std::vector<std::string>, std::optional<std::string>>
        cases[] = {
            {R"(C:\Tools\app.exe)", R"(--profile "Work Space" -v)", {"--profile", "Work Space", "-v"}, R"(C:\Tools)"},
            {R"(C:\app.exe)", "  ", {}, R"(C:\)"},
            {"/usr/bin/tool", std::nullopt, {}, "/usr/bin"},
            {"/tool", std::nullopt, {}, "/"},
            {"app.exe", R"("")", {}, std::nullopt},
        };
    for (const auto& [target, args, words, folder] : cases) {
        testing::FakeStarter starter;
        EXPECT_TRUE(spawn_executable(starter, target, args).ok());
        // A start records how it was made, the target, the argument text, the split words and the
        // folder. Spawning passes words, so the text stays empty.
        EXPECT_EQ(starter.starts, (std::vector<Start>{{"spawn", target, {}, words, folder}})) << target;
    }
}

TEST(SpawnExecutable, AFailureNamesTheTargetAndTheSystemsText) {
    testing::FakeStarter starter;
    starter.spawn_error = "No such file (os error 2)";
    Status spawned = spawn_executable(starter, R"(C:\Gone\app.exe)", std::nullopt);
    ASSERT_FALSE(spawned.ok());
    EXPECT_EQ(spawned.error(), R"(Could not launch C:\Gone\app.exe: No such file (os error 2))");
}

TEST(LaunchShortcut, PassesTheArgumentTextUnsplitAndReportsTheShellsCode) {
    testing::FakeStarter starter;
    // The argument text is handed over as one string with its quotes intact, unlike for an
    // executable, where it is split first.
    EXPECT_TRUE(launch_shortcut(starter, R"(C:\S\Mail.lnk)", R"(-a "b c")").ok());
    starter.shortcut_refusal = "ShellExecute code 2";
    Status refused = launch_shortcut(starter, R"(C:\S\Mail.lnk)", std::nullopt);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), R"(Could not open C:\S\Mail.lnk (ShellExecute code 2))");
    // The refused call is recorded too, so there are two starts. Without args the second one
    // carries nothing, not an empty string.
    EXPECT_EQ(starter.starts, (std::vector<Start>{{"shortcut", R"(C:\S\Mail.lnk)", R"(-a "b c")", {}, {}},
                                                  {"shortcut", R"(C:\S\Mail.lnk)", std::nullopt, {}, {}}}));
}

TEST(OpenPinTarget, AMissingTargetIsReportedWithoutAskingTheShell) {
    testing::TempFolder temp;
    // The parent folder exists but this child is never created, so the path is well formed and
    // still missing.
    std::string gone = (temp / "deleted folder").string();
    testing::FakeStarter starter;
    testing::PlainFileSystem files;
    // The reason is fetched from the same check the code uses, so the expected text holds on every
    // system.
    auto missing = files.check_reachable(gone);
    ASSERT_FALSE(missing.ok());
    // The action stays "opened" although nothing was; only the error tells that it failed.
    EXPECT_EQ(open_pin_target(starter, files, gone),
              (LaunchOutcome{"opened", "Could not open " + gone + ": " + missing.error()}));
    EXPECT_TRUE(starter.starts.empty());
}

TEST(OpenPinTarget, ExistingFoldersAndFilesGoToTheShell) {
    testing::TempFolder temp;
    testing::write_file(temp / "q3.xlsx", "x");
    testing::PlainFileSystem files;
    for (const auto& target : {temp.path().string(), (temp / "q3.xlsx").string()}) {
        testing::FakeStarter starter;
        EXPECT_EQ(open_pin_target(starter, files, target), (LaunchOutcome{"opened", std::nullopt}));
        EXPECT_EQ(starter.starts, (std::vector<Start>{{"shell", target, {}, {}, {}}}));

        // The target still passes the check for existence, so this error can only come from the
        // shell.
        starter.shell_error = "No application is associated (os error 1155)";
        EXPECT_EQ(
            open_pin_target(starter, files, target),
            (LaunchOutcome{"opened", "Could not open " + target + ": No application is associated (os error 1155)"}));
    }
}

TEST(OpenExternal, OnlyWebAddressesTrimmedGoToTheShell) {
    const std::pair<const char*, const char*> accepted[] = {
        {"  https://ostavel.example/store \n", "https://ostavel.example/store"},
        {"http://", "http://"},
        {"\u00A0http://x.example", "http://x.example"},
    };
    for (const auto& [url, opened] : accepted) {
        testing::FakeStarter starter;
        EXPECT_TRUE(open_external(starter, url).ok()) << url;
        EXPECT_EQ(starter.starts, (std::vector<Start>{{"shell", opened, {}, {}, {}}})) << url;
    }
    for (const char* url : {" HTTPS://x.example ", "Http://x", "C:\\Windows", "file:///etc/passwd",
                            "mailto:a@b.example", "ms-settings:", "", "https:/x", " javascript:alert(1)"}) {
        testing::FakeStarter starter;
        Status refused = open_external(starter, url);
        ASSERT_FALSE(refused.ok()) << url;
        // The message repeats the address as it was given, with its blanks, not the trimmed form.
        EXPECT_EQ(refused.error(), std::string("Refused non-web URL: ") + url);
        EXPECT_TRUE(starter.starts.empty()) << url;
    }
}

TEST(OpenExternal, TheShellsFailureIsTheErrorAlone) {
    testing::FakeStarter starter;
    starter.shell_error = "Access is denied. (os error 5)";
    Status opened = open_external(starter, "https://x.example");
    ASSERT_FALSE(opened.ok());
    // No "Could not open" and no target are put in front, unlike in open_pin_target.
    EXPECT_EQ(opened.error(), "Access is denied. (os error 5)");
}

}  // namespace
}  // namespace ostavel
