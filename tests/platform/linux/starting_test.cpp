// Starting programs and desktop entries, and opening paths and addresses, for real: the argv
// recorder stands in for the program, and the test's own mimeapps.list makes it the default
// handler of folders, text files and web addresses.

#include "core/launching/open_target.h"
#include "platform/linux/gio_starter.h"
#include "platform/linux/own_environment.h"
#include "platform/linux/posix_file_system.h"
#include "recorded_start.h"
#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

namespace ostavel {
namespace {

using testing::await_record;
using testing::write_file;

// GIO reads its handler table once per process: it is pointed at the tests' own before any
// test runs. No session bus either, so that nothing outside the test hears of the launches.
const bool kGioHomeSet = [] {
    std::string home = OSTAVEL_GIO_HOME;
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    // The tests' own folder is named first, so its entries take precedence over those of
    // /usr/share.
    setenv("XDG_DATA_DIRS", (home + "/data:/usr/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    // Set as well, because the default would be /etc/xdg, whose mimeapps.list could name other
    // handlers.
    setenv("XDG_CONFIG_DIRS", (home + "/config").c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    return true;
}();

// Points the recorder at a record file in a temporary folder through OSTAVEL_RECORD, which a
// started program inherits. The tests then start something and read from that record which words,
// folder and descriptors the program really got.
class Starting : public ::testing::Test {
protected:
    Starting() { environment_.set("OSTAVEL_RECORD", record_.string()); }

    std::string recorder() const { return OSTAVEL_ARGV_RECORDER; }
    std::string recorder_folder() const { return std::filesystem::path(recorder()).parent_path().string(); }

    testing::TempFolder temp_;
    // Built from temp_, so it has to stay declared after it.
    std::filesystem::path record_ = temp_ / "record";
    // Declared after temp_, so it is destroyed first and the variable no longer names the folder
    // when that goes.
    testing::ScopedEnvironment environment_;
    GioStarter starter_;
    PosixFileSystem files_;
};

TEST_F(Starting, SpawnsTheProgramWithTheSplitWordsInItsOwnFolderAndReapsIt) {
    // The quotes group and then disappear: "Work Space" is one word, and a"b c"d joins up to "ab
    // cd". The doubled space and the empty pair of quotes add no word, which leaves four.
    Status started = spawn_executable(starter_, recorder(), R"(--profile "Work Space" -v  "" a"b c"d)");
    ASSERT_TRUE(started.ok()) << started.error();

    auto record = await_record(record_);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->folder, recorder_folder());
    EXPECT_EQ(record->words, (std::vector<std::string>{"--profile", "Work Space", "-v", "ab cd"}));
    // An ended child keeps its process entry until its parent waits for it, so this fails if the
    // starter never collects the program.
    EXPECT_TRUE(testing::process_is_gone(record->pid)) << "the ended program stays a zombie";
}

// A descriptor we were given without close-on-exec (a shell's `3>&1` inside `$(...)`) must not
// reach the program: the shell would wait for the program's whole life to read the end of it.
// Nor must the variables the dock set for its web view: a browser would run without its JIT.
TEST_F(Starting, AStartedProgramIsGivenItsStandardStreamsAndTheUsersEnvironmentOnly) {
    environment_.set("OSTAVEL_TEST_OWN", std::nullopt);
    set_own_variable("OSTAVEL_TEST_OWN", "1");
    environment_.set("OSTAVEL_TEST_USERS", "mine");
    set_own_variable("OSTAVEL_TEST_USERS", "ours");  // the user's value wins, and is the user's
    ASSERT_STREQ(std::getenv("OSTAVEL_TEST_OWN"), "1");
    ASSERT_STREQ(std::getenv("OSTAVEL_TEST_USERS"), "mine");
    int held[2];
    ASSERT_EQ(pipe(held), 0);  // inheritable, as a shell's redirection leaves it
    auto entry = temp_ / "recorder.desktop";
    write_file(entry, "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + recorder() + "\n");
    std::filesystem::create_directory(temp_ / "a folder");
    struct Case {
        std::string way;
        std::function<Status()> start;
    } cases[] = {
        {"a program", [&] { return spawn_executable(starter_, recorder(), std::nullopt); }},
        {"a desktop entry", [&] { return launch_shortcut(starter_, entry.string(), std::nullopt); }},
        {"a folder's default handler", [&] { return starter_.open_with_shell((temp_ / "a folder").string()); }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(record_);
        Status started = c.start();
        ASSERT_TRUE(started.ok()) << c.way << ": " << started.error();
        auto record = await_record(record_);
        ASSERT_TRUE(record) << c.way;
        EXPECT_EQ(record->descriptors, "0 1 2") << c.way;
        std::string names = " " + record->variables + " ";
        EXPECT_NE(names.find(" OSTAVEL_TEST_USERS "), std::string::npos) << c.way << ": " << names;
        EXPECT_EQ(names.find(" OSTAVEL_TEST_OWN "), std::string::npos) << c.way << ": " << names;
    }
    close(held[0]);
    close(held[1]);
}

TEST_F(Starting, ARelativeProgramIsFoundFromOurFolderNotFromItsOwn) {
    std::filesystem::path here = std::filesystem::current_path();
    // One level above the recorder's folder. For a recorder at /b/tools/argv_recorder we stand in
    // /b and ask for tools/argv_recorder; looked up from the program's own folder that would mean
    // /b/tools/tools/argv_recorder, which does not exist.
    std::filesystem::current_path(std::filesystem::path(recorder()).parent_path().parent_path());
    std::string relative = std::filesystem::path(recorder()).parent_path().filename() / "argv_recorder";
    Status started = spawn_executable(starter_, relative, std::nullopt);
    // Put back before the first assertion, since a failed ASSERT leaves the test at once and later
    // tests would run in the wrong folder.
    std::filesystem::current_path(here);
    ASSERT_TRUE(started.ok()) << started.error();

    auto record = await_record(record_);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->folder, recorder_folder());
    EXPECT_TRUE(record->words.empty());
}

TEST_F(Starting, AProgramThatCannotStartIsReportedWithTheSystemsReason) {
    // The file exists but may not be executed, so the expected reason is error 13 and not the
    // error 2 of a missing file.
    write_file(temp_ / "not-executable", "data");
    struct Case {
        std::string target;
        std::string error;
    } cases[] = {
        {(temp_ / "missing").string(), "No such file or directory (os error 2)"},
        {(temp_ / "not-executable").string(), "Permission denied (os error 13)"},
    };
    for (const auto& c : cases) {
        Status started = spawn_executable(starter_, c.target, std::nullopt);
        ASSERT_FALSE(started.ok()) << c.target;
        EXPECT_EQ(started.error(), "Could not launch " + c.target + ": " + c.error);
    }
}

// A pin's words are what the user typed, not files: one start, the words in order in place of
// the entry's file or address field code, or at the end without one.
TEST_F(Starting, ADesktopEntryStartsOnceWithTheArgumentWordsInPlaceOfItsFieldCode) {
    // A folder instead of a single file: await_records then gives one record per start, and an
    // entry started once for each word would show as three.
    auto records = temp_ / "records";
    // Replaces the value the fixture set. Both changes are recorded, and undoing them in reverse
    // ends at the value from before the test.
    environment_.set("OSTAVEL_RECORD", records.string());
    const std::vector<std::string> three{"one", "two", "three"};
    struct Case {
        // Follows the recorder's path on the Exec line. With two field codes, as in "%U %f", the
        // words go in once, at the first, and the second yields nothing. "%%u" is an escaped
        // percent sign and no field code: the program gets a literal "%u", and the word is added
        // at the end.
        std::string exec_arguments;
        // Only double quotes have a meaning here, that of grouping. The %f in "100%f" is not
        // expanded as a field code, $HOME and the backquotes are not run through a shell, and a
        // backslash escapes nothing, not even the space after it.
        std::string args;
        std::vector<std::string> words;
    } cases[] = {
        {"", "one two three", three},
        {" %f", "one two three", three},
        {" %F", "one two three", three},
        {" %u", "one two three", three},
        {" %U", "one two three", three},
        {" --first %f --last", "one two three", {"--first", "one", "two", "three", "--last"}},
        {" --entry %U %f", "one \"two words\"", {"--entry", "one", "two words"}},
        // A quote, a percent sign or a backslash in a word reaches the program as typed.
        {" %u", "it's 100%f \"$HOME `x`\"", {"it's", "100%f", "$HOME `x`"}},
        {" %u", R"(C:\dir\ a\\b)", {R"(C:\dir\)", R"(a\\b)"}},
        {" %%u", "one", {"%u", "one"}},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the count below covers this start alone.
        std::filesystem::remove_all(records);
        std::filesystem::create_directory(records);
        auto entry = temp_ / "recorder.desktop";
        // Path sets the working folder, so the record must name temp_ and not the recorder's own
        // folder.
        write_file(entry, "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + recorder() + c.exec_arguments +
                              "\nPath=" + temp_.path().string() + "\n");

        Status started = launch_shortcut(starter_, entry.string(), c.args);
        ASSERT_TRUE(started.ok()) << c.exec_arguments << ": " << started.error();
        auto starts = testing::await_records(records, std::chrono::milliseconds(500));
        ASSERT_EQ(starts.size(), 1u) << "Exec=" << c.exec_arguments << " args " << c.args;
        EXPECT_EQ(starts[0].folder, temp_.path().string());
        EXPECT_EQ(starts[0].words, c.words) << "Exec=" << c.exec_arguments << " args " << c.args;
    }
}

TEST_F(Starting, AnEntryThatCannotBeStartedIsReportedAsTheShellsRefusal) {
    // A readable entry, but of a type that names an address and no program; it is refused with
    // error 8, while a missing entry gives error 2.
    write_file(temp_ / "link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org/\n");
    struct Case {
        std::filesystem::path entry;
        std::string reason;
    } cases[] = {
        {temp_ / "missing.desktop", "No such file or directory (os error 2)"},
        {temp_ / "link.desktop", "Exec format error (os error 8)"},
    };
    for (const auto& c : cases) {
        Status started = launch_shortcut(starter_, c.entry.string(), std::nullopt);
        ASSERT_FALSE(started.ok());
        // The reason stands in brackets here, whereas spawn_executable puts it after a colon.
        EXPECT_EQ(started.error(), "Could not open " + c.entry.string() + " (" + c.reason + ")");
    }
}

TEST_F(Starting, FoldersFilesAndWebAddressesGoToTheirDefaultHandler) {
    write_file(temp_ / "notes.txt", "hello");
    std::filesystem::create_directory(temp_ / "a folder");
    struct Case {
        std::string target;
        std::string handed_over;
    } cases[] = {
        {(temp_ / "a folder").string(), (temp_ / "a folder").string()},  // the handler takes local paths
        {(temp_ / "notes.txt").string(), (temp_ / "notes.txt").string()},
        {"https://example.org/donate?x=1", "https://example.org/donate?x=1"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(record_);
        Status opened = starter_.open_with_shell(c.target);
        ASSERT_TRUE(opened.ok()) << c.target << ": " << opened.error();
        auto record = await_record(record_);
        ASSERT_TRUE(record) << c.target;
        EXPECT_EQ(record->words, std::vector<std::string>{c.handed_over});
    }
}

TEST_F(Starting, OpeningAnApplicationsEntryStartsTheApplication) {
    // The capitals in the suffix matter: the entry has to be recognised whatever the case of
    // ".desktop".
    auto entry = temp_ / "Recorder.Desktop";
    write_file(entry, "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + recorder() + " --opened\n");

    LaunchOutcome outcome = open_pin_target(starter_, files_, entry.string());
    EXPECT_EQ(outcome.error, std::nullopt);
    auto record = await_record(record_);
    ASSERT_TRUE(record);
    // This word appears only on the Exec line. Had the entry been handed to a default handler as a
    // file, the recorder would have been given its path instead.
    EXPECT_EQ(record->words, std::vector<std::string>{"--opened"});
}

TEST_F(Starting, AFolderPinWhoseFolderIsGoneOpensNothing) {
    std::string gone = (temp_ / "gone").string();
    LaunchOutcome outcome = open_pin_target(starter_, files_, gone);
    // The action names what was attempted, also when it failed; the failure itself is in the
    // error.
    EXPECT_EQ(outcome.action, "opened");
    EXPECT_EQ(outcome.error, "Could not open " + gone + ": No such file or directory (os error 2)");
    // No record means that no handler was started for the missing folder.
    EXPECT_FALSE(std::filesystem::exists(record_));
}

}  // namespace
}  // namespace ostavel
