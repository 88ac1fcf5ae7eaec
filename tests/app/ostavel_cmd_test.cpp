// ostavel-cmd as scripts use it: where it keeps the data, what it prints, how it exits.

#include "platform/linux/instance_channel.h"
#include "platform/linux/posix_file_system.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

namespace ostavel {
namespace {

// Runs the built ostavel-cmd as a process of its own over a temporary folder and checks its exit
// status, both output streams and the files it leaves. The fixture's run() builds a shell command
// line, waits for it to end and returns the outcome in this struct. State passes between the runs
// of a test only through the data folder, so the order of the runs matters: many tests write
// pins.json first, or let one command prepare the next. For the case of a running dock,
// FakeRunningDock holds the lock and the socket in the runtime folder that run() names.
struct CmdRun {
    // The exit code, or -1 when the shell did not exit normally.
    int status;
    std::string out;
    std::string err;
};

// Inside single quotes the shell takes every character literally except the quote itself. So each
// quote closes the quoted part, adds an escaped quote and opens a new part: it's becomes
// 'it'\''s'.
std::string shell_quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class OstavelCmd : public ::testing::Test {
protected:
    // `environment` goes into the command line unquoted, so callers quote their values themselves.
    // It may also end in a command, such as timeout 20 or sh -c with a script, which env then
    // starts with the program's path and the words as its arguments. APPDATA and XDG_CONFIG_HOME
    // are cleared first, so the caller's own values cannot choose the data folder.
    CmdRun run(const std::string& environment, const std::vector<std::string>& words) {
        // The runtime folder of the test's own: no dock that runs on this machine answers.
        std::string command = "env -u APPDATA -u XDG_CONFIG_HOME HOME=" + shell_quote(temp_.path().string()) +
                              " XDG_RUNTIME_DIR=" + shell_quote(temp_.path().string()) + " " + environment + " " +
                              shell_quote(program_);
        for (const auto& word : words) command += " " + shell_quote(word);
        // popen hands back one stream only, so stderr goes through a file. Each run truncates it,
        // so it holds the messages of the latest run alone.
        auto err_file = temp_ / "stderr";
        command += " 2>" + shell_quote(err_file.string());
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        // End of file comes only when every process that holds the pipe's write end has closed it,
        // not when ostavel-cmd exits. A program it started that kept our stdout would hold this
        // loop up.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        int status = pclose(pipe);
        // pclose gives a wait status, not an exit code. No test expects -1, so a shell ended by a
        // signal fails the comparison.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, testing::read_file(err_file)};
    }
    // The value is quoted here because run() does not quote its environment. The folder need not
    // exist yet; the data files are looked for in `ostavel` below it.
    std::string appdata() const { return "APPDATA=" + shell_quote((temp_ / "roaming").string()); }

    testing::TempFolder temp_;
    // Not constant, so that a test can run a copy of the program from another folder.
    std::string program_ = OSTAVEL_CMD_PATH;
};

TEST_F(OstavelCmd, PrintsTheReplyOrTheErrorAndExitsAccordingly) {
    CmdRun added = run(appdata(), {"pins_add", R"({"target":"/srv/notes/"})"});
    EXPECT_EQ(added.status, 0);
    // The new pin's id is not known beforehand, so the reply is checked on both sides of it.
    EXPECT_TRUE(added.out.starts_with("{\"id\":\"")) << added.out;
    EXPECT_TRUE(added.out.ends_with(R"(","label":"notes","kind":"folder","target":"/srv/notes/"})"
                                    "\n"))
        << added.out;
    EXPECT_TRUE(std::filesystem::exists(temp_ / "roaming" / "ostavel" / "pins.json"));

    CmdRun listed = run(appdata(), {"pins_list"});
    EXPECT_EQ(listed.status, 0);
    // The list must hold the very object that pins_add printed. Its last character, the newline,
    // is dropped before the brackets go around it.
    EXPECT_EQ(listed.out, "[" + added.out.substr(0, added.out.size() - 1) + "]\n");

    CmdRun failed = run(appdata(), {"pins_update", R"({"pin":{"id":"x","label":"","kind":"app","target":""}})"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "Pin not found: x\n");

    EXPECT_EQ(run(appdata(), {"pins_add", "not json"}).status, 1);
}

// What a script learns from the exit status: 0 for a reply, 1 for a failure or a reply that tells
// of one (still printed), 2 for a wrong command line.
TEST_F(OstavelCmd, TheExitStatusTellsAFailureEvenInsideAReply) {
    // The target does not exist, and pins_list must still give the pin back as stored.
    testing::write_file(temp_ / "roaming" / "ostavel" / "pins.json",
                        R"([{"id":"f","label":"f","kind":"folder","target":"/nowhere/at/all"}])");
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string out;
        std::string err;
    };
    const std::string usage =
        "usage: ostavel-cmd [--direct] COMMAND [JSON-OBJECT]\n(ostavel-cmd --help lists the commands)\n";
    const std::string commands =
        "\ncommands: pins_list pins_add pins_update pins_remove pins_reorder pin_launch pins_running settings_get "
        "settings_set dock_set_expanded dock_set_panel open_external apps_scan places_scan\n"
        "(ostavel-cmd --help shows their arguments)\n";
    // Two cases about a missing pin differ on purpose: pin_launch prints a reply that carries an
    // error and exits with 1, while pins_remove has nothing to do and succeeds with null.
    // `--direct` alone leaves no command, hence the usage error, and `Pins_list` shows that the
    // case of a name counts.
    const Case cases[] = {
        {{"pins_list"},
         0,
         R"([{"id":"f","label":"f","kind":"folder","target":"/nowhere/at/all"}])"
         "\n",
         ""},
        {{"pin_launch", R"({"id":"none"})"},
         1,
         R"({"action":"launched","error":"Pin not found: none"})"
         "\n",
         ""},
        {{"pins_remove", R"({"id":"none"})"}, 0, "null\n", ""},
        {{"pins_update", R"({"pin":{"id":"none","label":"","kind":"app","target":"/bin/true"}})"},
         1,
         "",
         "Pin not found: none\n"},
        {{"pins_remove", "{}"}, 1, "", "invalid args `id` for command `pins_remove`: missing required key id\n"},
        {{"pins_remove", R"({"id":"none"})", "{}"}, 2, "", usage},
        {{"--direct"}, 2, "", usage},
        {{"pins_lis"}, 2, "", "Unknown command: pins_lis" + commands},
        {{"--direct", "Pins_list", "{}"}, 2, "", "Unknown command: Pins_list" + commands},
    };
    for (const auto& c : cases) {
        CmdRun ran = run(appdata(), c.words);
        EXPECT_EQ(ran.status, c.status) << c.words[0];
        EXPECT_EQ(ran.out, c.out) << c.words[0];
        EXPECT_EQ(ran.err, c.err) << c.words[0];
    }
}

TEST_F(OstavelCmd, HelpListsEveryCommandWithItsArgumentAndAnExample) {
    CmdRun help = run(appdata(), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    const char* lines[] = {
        "usage: ostavel-cmd [--direct] COMMAND [JSON-OBJECT]\n",
        "\n  pins_list\n      ostavel-cmd pins_list\n",
        "\n  pins_add {\"target\": PATH}\n      ostavel-cmd pins_add '{\"target\":\"/home/me/Documents\"}'\n",
        "\n  settings_set {\"settings\": SETTINGS}\n      ostavel-cmd settings_set "
        "'{\"settings\":{\"edge\":\"left\"}}'\n",
        "\n  dock_set_panel {\"open\": true|false}\n      ostavel-cmd dock_set_panel '{\"open\":true}'\n",
        "\n  places_scan\n      ostavel-cmd places_scan\n",
    };
    // Each text is matched with its line breaks and indentation, so the layout is checked along
    // with the words.
    for (const char* line : lines) EXPECT_NE(help.out.find(line), std::string::npos) << line << help.out;
    // A settings key and what it takes share a line, in a column as wide as the longest key.
    for (auto [key, takes] : {std::pair{"edge", "\"top\", \"left\" or \"right\""},
                              std::pair{"revealDelayMs", "a whole number, 0 or more"}}) {
        // The space after the key keeps a longer key that begins the same way from matching.
        auto at = help.out.find("\n  " + std::string(key) + " ");
        ASSERT_NE(at, std::string::npos) << key;
        // `at` is the newline before the line, so the line starts one further on and stops short
        // of the next newline. With newlines at 10 and 40 this takes the 29 characters from 11 to
        // 39.
        std::string line = help.out.substr(at + 1, help.out.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find(std::string(" ") + takes), std::string::npos) << line;
    }
    // Every command has its line and its example.
    for (const char* name : {"pins_update", "pins_remove", "pins_reorder", "pin_launch", "settings_get",
                             "dock_set_expanded", "open_external", "apps_scan"}) {
        EXPECT_NE(help.out.find("\n  " + std::string(name)), std::string::npos) << name;
        EXPECT_NE(help.out.find("\n      ostavel-cmd " + std::string(name)), std::string::npos) << name;
    }

    // Without a command, the same text is the usage error.
    CmdRun bare = run(appdata(), {});
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    // The text moves from stdout to stderr, so a script that captures the output of a wrong call
    // gets nothing.
    EXPECT_EQ(bare.err, help.out);
}

TEST_F(OstavelCmd, SettingsSetChangesTheKeysGivenAndKeepsTheRest) {
    auto settings = temp_ / "roaming" / "ostavel" / "settings.json";
    ASSERT_EQ(run(appdata(), {"settings_set", R"({"settings":{"theme":"dark","hideDelayMs":1500}})"}).status, 0);
    CmdRun edge = run(appdata(), {"settings_set", R"({"settings":{"edge":"left"}})"});
    EXPECT_EQ(edge.status, 0) << edge.err;
    // The second call names only `edge`, yet `theme` and `hideDelayMs` keep what the first one
    // saved. The other keys were never given and show the values of a fresh data folder.
    EXPECT_EQ(run(appdata(), {"settings_get"}).out,
              R"({"edge":"left","theme":"dark","uiScale":1.0,"revealDelayMs":350,"hideDelayMs":1500,)"
              R"("autostart":false,"locale":"en","revealOverFullScreen":true,"revealShortcut":""})"
              "\n");

    // Both refused calls below are compared with this copy: an invalid value must leave the file
    // as it was, byte for byte.
    std::string before = testing::read_file(settings);
    CmdRun wrong = run(appdata(), {"settings_set", R"({"settings":{"theme":"dark","edge":"bottom"}})"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.err, R"(invalid args `settings` for command `settings_set`: edge must be "top", "left" or "right")"
                         "\n");
    CmdRun not_object = run(appdata(), {"settings_set", R"({"settings":"left"})"});
    EXPECT_EQ(not_object.err, "invalid args `settings` for command `settings_set`: expected a settings object\n");
    EXPECT_EQ(testing::read_file(settings), before);
}

TEST_F(OstavelCmd, ParallelAddsOnOneDataFolderLoseNoPin) {
    ASSERT_EQ(run(appdata(), {"pins_add", R"({"target":"/srv/original"})"}).status, 0);
    std::string appdata_value = (temp_ / "roaming").string();
    std::string home = temp_.path().string();
    // Ten rounds of 50 writers add 500 pins to the first one. `expected` grows along, from 51
    // targets after the first round to 501 after the last.
    constexpr int kWriters = 50;
    std::set<std::string> expected = {"/srv/original"};
    for (int round = 0; round < 10; ++round) {
        // All writers of a round are started before any is waited for, so that their changes to
        // pins.json overlap.
        std::vector<pid_t> writers;
        for (int i = 0; i < kWriters; ++i) {
            std::string target = "/srv/r" + std::to_string(round) + "/p" + std::to_string(i);
            expected.insert(target);
            std::string arguments = R"({"target":")" + target + R"("})";
            std::string env_appdata = "APPDATA=" + appdata_value;
            std::string env_home = "HOME=" + home;
            std::string env_runtime = "XDG_RUNTIME_DIR=" + home;
            // The strings behind argv and envp need to live only until posix_spawn returns, since
            // the child has its own copy by then. That is why they can be locals of the loop body.
            char* argv[] = {const_cast<char*>(OSTAVEL_CMD_PATH), const_cast<char*>("pins_add"), arguments.data(),
                            nullptr};
            // This is the child's whole environment; nothing is inherited. Without XDG_RUNTIME_DIR
            // the child would not look for a dock in the test's own folder.
            char* envp[] = {env_appdata.data(), env_home.data(), env_runtime.data(), nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            // Discards the reply on stdout. Stderr stays as it is, so the message of a failing
            // writer shows in the test's output.
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            ASSERT_EQ(posix_spawn(&pid, OSTAVEL_CMD_PATH, &actions, nullptr, argv, envp), 0);
            posix_spawn_file_actions_destroy(&actions);
            writers.push_back(pid);
        }
        int failed = 0;
        // Every child is waited for before the list is read, so the list cannot miss a write that
        // is still under way. It also leaves no zombies behind from one round to the next.
        for (pid_t pid : writers) {
            int status = 0;
            waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
        EXPECT_EQ(failed, 0) << "round " << round;

        CmdRun listed = run(appdata(), {"pins_list"});
        std::set<std::string> targets;
        std::size_t count = 0;
        // Steps through the reply from one target to the next. The searched text is 10 characters
        // long, so `at` then stands on the first character of the path, which runs to the next
        // quote; these paths hold no quotes of their own.
        for (std::size_t at = 0; (at = listed.out.find("\"target\":\"", at)) != std::string::npos; ++count) {
            at += 10;
            targets.insert(listed.out.substr(at, listed.out.find('"', at) - at));
        }
        // The set hides a pin that was stored twice; the count does not.
        EXPECT_EQ(count, expected.size()) << "round " << round;
        // Ends the test at the first round with a wrong list, as a lost pin would make each later
        // round fail too.
        ASSERT_EQ(targets, expected) << "round " << round;
    }
    // After all the rounds the data folder may hold neither a `.tmp` file nor one with `.corrupt-`
    // in its name.
    for (const auto& entry : std::filesystem::directory_iterator(temp_ / "roaming" / "ostavel")) {
        EXPECT_FALSE(entry.path().filename().string().find(".corrupt-") != std::string::npos) << entry.path();
        EXPECT_FALSE(entry.path().extension() == ".tmp") << entry.path();
    }
}

TEST_F(OstavelCmd, AFailureOfADataFileNamesTheFile) {
    auto pins = temp_ / "roaming" / "ostavel" / "pins.json";
    // A folder takes the place of pins.json, so the path can be neither read nor replaced as a
    // file. Unlike removed permissions, this also stops a test run as root. Listing then gives no
    // pins and succeeds, while adding must fail and name the path.
    std::filesystem::create_directories(pins);
    CmdRun listed = run(appdata(), {"pins_list"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "[]\n");
    CmdRun added = run(appdata(), {"pins_add", R"({"target":"/srv/a"})"});
    EXPECT_EQ(added.status, 1);
    EXPECT_EQ(added.err, "Could not write " + pins.string() + ": Is a directory (os error 21)\n");
}

TEST_F(OstavelCmd, ALockHeldByAnotherProgramIsWaitedForAFewSecondsAtMost) {
    auto folder = temp_ / "roaming" / "ostavel";
    PosixFileSystem files;
    // The test's own process takes the lock, so to ostavel-cmd it is another program that does not
    // let go.
    auto held = files.lock_for_change(folder / "pins.json");
    ASSERT_TRUE(held.ok()) << held.error();
    auto begun = std::chrono::steady_clock::now();
    // timeout ends a run that waits for good, which would hang here otherwise.
    CmdRun added = run(appdata() + " timeout 20", {"--direct", "pins_add", R"({"target":"/srv/a"})"});
    auto waited = std::chrono::steady_clock::now() - begun;
    EXPECT_EQ(added.status, 1);
    EXPECT_EQ(added.err, (folder / "pins.json.lock").string() + " is locked by another program\n");
    // The bound lies below the 20 seconds of timeout, so a run that had to be ended from outside
    // fails here as well as on its status.
    EXPECT_LT(waited, std::chrono::seconds(15));
    // Giving up on the lock must also mean giving up on the write.
    EXPECT_FALSE(std::filesystem::exists(folder / "pins.json"));
}

TEST_F(OstavelCmd, ATextWithANulInsideIsRefusedWhereItEnters) {
    auto pins = temp_ / "roaming" / "ostavel" / "pins.json";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"pins_add", R"({"target":"/bin/true\u0000garbage"})"}, "Path contains a NUL character\n"},
        {{"pins_update", R"({"pin":{"id":"x","label":"","kind":"app","target":"/bin/true\u0000x"}})"},
         "Path contains a NUL character\n"},
        {{"pins_update", R"({"pin":{"id":"x","label":"","kind":"app","target":"/bin/true","args":"a\u0000b"}})"},
         "Arguments contains a NUL character\n"},
        {{"open_external", R"({"url":"https://example.org/\u0000.evil"})"}, "URL contains a NUL character\n"},
    };
    for (const auto& [words, error] : cases) {
        CmdRun refused = run(appdata(), words);
        EXPECT_EQ(refused.status, 1) << words[1];
        EXPECT_EQ(refused.err, error) << words[1];
        // None of the cases may leave a pins file, so the text is refused before anything is
        // stored.
        EXPECT_FALSE(std::filesystem::exists(pins)) << words[1];
    }

    // A pins file edited by hand: the program is not started under its cut-short name.
    auto made = temp_ / "made";
    // Cut at the NUL, the target would be /usr/bin/touch, and with `made` as its argument it would
    // create that file. So the file's absence shows that nothing was started.
    testing::write_file(pins, R"([{"id":"p","label":"t","kind":"app","target":"/usr/bin/touch\u0000x","args":")" +
                                  made.string() + R"("}])");
    CmdRun launched = run(appdata(), {"pin_launch", R"({"id":"p"})"});
    EXPECT_EQ(launched.out, "{\"action\":\"launched\",\"error\":\"Path contains a NUL character\"}\n");
    // A started program runs on its own beside the reply, so it gets a moment to create the file
    // before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(made));
}

TEST_F(OstavelCmd, ALaunchedProgramHoldsNoPipeOfOurs) {
    // Runs for 30 s unless ended, and says who it is; its output goes wherever ours goes.
    auto pid_file = temp_ / "pid";
    auto program = temp_ / "long running";
    // $$ is the shell's process id, and exec puts sleep into that same process, so the file names
    // the process that is still running later on. The space in the program's name also tests that
    // the path stays in one piece.
    testing::write_file(program, "#!/bin/sh\necho started\necho $$ > '" + pid_file.string() + "'\nexec sleep 30\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // The second pin starts the same program through a desktop entry, so both ways of starting one
    // are covered.
    auto entry = temp_ / "long.desktop";
    testing::write_file(entry, "[Desktop Entry]\nType=Application\nName=Long\nExec=\"" + program.string() + "\"\n");
    testing::write_file(temp_ / "roaming" / "ostavel" / "pins.json",
                        R"([{"id":"p","label":"p","kind":"app","target":")" + program.string() +
                            R"("},{"id":"e","label":"e","kind":"app","target":")" + entry.string() + R"("}])");
    for (std::string id : {"p", "e"}) {
        // Otherwise the wait below would find the id that the previous pin's program wrote and go
        // on too early.
        std::filesystem::remove(pid_file);
        // As a script captures the answer: both output streams into $(...).
        auto begun = std::chrono::steady_clock::now();
        // run() puts the program's path after the script, and sh -c makes that word $0. The $(...)
        // returns only when both streams are closed by everyone who holds them, so an inherited
        // one would keep it waiting for the 30 seconds of sleep.
        std::string script = "x=$(\"$0\" pin_launch '{\"id\":\"" + id + "\"}' 2>&1); echo \"$x\"";
        CmdRun captured = run(appdata() + " sh -c " + shell_quote(script), {});
        auto waited = std::chrono::steady_clock::now() - begun;
        EXPECT_EQ(captured.out, "{\"action\":\"launched\"}\n") << id;
        EXPECT_LT(waited, std::chrono::seconds(10)) << id;

        // The program writes its id some time after the launch has been answered. The loop allows
        // 100 times 50 ms, 5 seconds in all.
        for (int tries = 0; tries < 100 && testing::read_file(pid_file).empty(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        pid_t launched = std::atoi(testing::read_file(pid_file).c_str());
        // Must stop the test before the calls of kill: atoi gives 0 for an empty text, and kill
        // with process id 0 would signal the test's own process group.
        ASSERT_GT(launched, 0) << id;
        // Signal 0 is not delivered; it only tells whether the process exists.
        EXPECT_EQ(kill(launched, 0), 0) << id << ": the launched program still runs";
        kill(launched, SIGTERM);
    }
}

TEST_F(OstavelCmd, AFifoNamedLikeADesktopEntryIsNotWaitedFor) {
    auto fifo = temp_ / "trap.desktop";
    // Opening a FIFO to read normally blocks until someone opens it to write, which nobody does
    // here. Two pins point at it, so that both the app and the file kind are tried.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    testing::write_file(temp_ / "roaming" / "ostavel" / "pins.json",
                        R"([{"id":"a","label":"a","kind":"app","target":")" + fifo.string() +
                            R"("},{"id":"f","label":"f","kind":"file","target":")" + fifo.string() + R"("}])");
    // timeout ends a run that waits for a writer, which would hang here for good otherwise.
    CmdRun app = run(appdata() + " timeout 20", {"pin_launch", R"({"id":"a"})"});
    EXPECT_EQ(app.status, 1) << app.err;
    EXPECT_EQ(app.out, "{\"action\":\"launched\",\"error\":\"Could not open " + fifo.string() +
                           " (Exec format error (os error 8))\"}\n");
    CmdRun file = run(appdata() + " timeout 20", {"pin_launch", R"({"id":"f"})"});
    // Whether a file opener is installed here decides between a reply with an error and one without.
    EXPECT_EQ(file.status, file.out.find("\"error\"") == std::string::npos ? 0 : 1) << file.err;
    EXPECT_TRUE(file.out.starts_with("{\"action\":\"opened\"")) << file.out;
}

// A stand-in for the running dock: holds the instance lock and answers each connection with the
// next reply, recording each request.
class FakeRunningDock {
public:
    // Both names must be the ones ostavel-cmd looks for in XDG_RUNTIME_DIR, so `runtime` has to be
    // the folder that run() passes. The lock is taken before the socket is opened, following the
    // order of the members.
    explicit FakeRunningDock(const std::filesystem::path& runtime)
        : lock_(take_instance_lock(runtime / "com.veldor.ostavel.lock")),
          listener_(listen_for_instances(runtime / "com.veldor.ostavel.sock")) {}
    // The listener is -1 after stop_listening(), and closing the old number again could hit an
    // unrelated descriptor.
    ~FakeRunningDock() {
        if (listener_ >= 0) close(listener_);
        close(lock_);
    }
    // Answers one connection per reply, in order, on a thread of its own.
    std::thread answer(std::vector<std::string> replies) {
        // Cleared before the thread starts; from then on the thread alone writes `asked`. The
        // caller must join it before reading the requests and before this object goes away.
        asked.clear();
        return std::thread([this, replies] {
            for (const auto& reply : replies) {
                pollfd wait{listener_, POLLIN, 0};
                // If no connection comes within 10 seconds the thread ends, so a command that
                // never calls fails the test on its expectations and does not hang the join.
                if (poll(&wait, 1, 10000) != 1) return;
                int peer = accept(listener_, nullptr, nullptr);
                std::string& request = asked.emplace_back();
                char chunk[4096];
                // A request has no length in front; it ends where the client closes its sending
                // side. A client that kept that side open would wait for a reply while this loop
                // waits for more.
                for (ssize_t n; (n = read(peer, chunk, sizeof chunk)) > 0;)
                    request.append(chunk, static_cast<std::size_t>(n));
                (void)!write(peer, reply.data(), reply.size());
                close(peer);
            }
        });
    }
    // The lock stays held, so ostavel-cmd still finds a dock running but cannot connect to it.
    void stop_listening() {
        close(listener_);
        listener_ = -1;
    }

    std::vector<std::string> asked;

private:
    int lock_;
    int listener_;
};

TEST_F(OstavelCmd, WithADockRunningTheCommandGoesToItUnlessDirect) {
    FakeRunningDock dock(temp_.path());
    auto settings = temp_ / "roaming" / "ostavel" / "settings.json";

    // settings_set fills in the dock's own settings for the keys left out.
    std::thread answering = dock.answer(
        {R"({"ok":true,"payload":"{\"edge\":\"top\",\"theme\":\"dark\",\"uiScale\":1.1,\"revealDelayMs\":200,)"
         R"(\"hideDelayMs\":900,\"autostart\":true,\"locale\":\"fr\",\"revealOverFullScreen\":false,)"
         R"(\"revealShortcut\":\"Ctrl+Alt+D\"}"})",
         R"({"ok":true,"payload":"null"})"});
    CmdRun set = run(appdata(), {"settings_set", R"({"settings":{"edge":"right"}})"});
    answering.join();
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "null\n");
    // Only `edge` differs from the settings the dock gave, `right` in place of `top`; the eight
    // other keys go back with their values unchanged.
    EXPECT_EQ(dock.asked, (std::vector<std::string>{
                              R"({"cmd":"settings_get","args":"{}"})",
                              R"({"cmd":"settings_set","args":"{\"settings\":{\"edge\":\"right\",\"theme\":\"dark\",)"
                              R"(\"uiScale\":1.1,\"revealDelayMs\":200,\"hideDelayMs\":900,\"autostart\":true,)"
                              R"(\"locale\":\"fr\",\"revealOverFullScreen\":false,\"revealShortcut\":\"Ctrl+Alt+D\"}}"})"}));
    EXPECT_FALSE(std::filesystem::exists(settings)) << "the dock is the one writer";

    answering = dock.answer({R"({"ok":false,"payload":"Pin not found: x"})"});
    CmdRun failed = run(appdata(), {"pins_remove", R"({"id":"x"})"});
    answering.join();
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "Pin not found: x\n");

    answering = dock.answer({"not a reply"});
    CmdRun garbled = run(appdata(), {"pins_list"});
    answering.join();
    EXPECT_EQ(garbled.status, 1);
    EXPECT_EQ(garbled.err, "the running dock gave an unreadable reply\n");

    // The socket still listens but no thread answers now, so this succeeds only because --direct
    // leaves the dock out of it.
    CmdRun direct = run(appdata(), {"--direct", "settings_set", R"({"settings":{"edge":"left"}})"});
    EXPECT_EQ(direct.status, 0) << direct.err;
    EXPECT_NE(testing::read_file(settings).find("\"left\""), std::string::npos);

    // A dock holds the lock but nothing answers: the command is not run behind its back.
    dock.stop_listening();
    CmdRun unanswered = run(appdata(), {"settings_set", R"({"settings":{"edge":"top"}})"});
    EXPECT_EQ(unanswered.status, 1);
    EXPECT_TRUE(unanswered.err.starts_with("the running dock did not answer: ")) << unanswered.err;
    EXPECT_TRUE(unanswered.err.ends_with(" (--direct runs the command here)\n")) << unanswered.err;
    // `left` comes from the direct run above. It would be `top` if the unanswered command had
    // fallen back to writing the file itself.
    EXPECT_NE(testing::read_file(settings).find("\"left\""), std::string::npos);
}

TEST_F(OstavelCmd, WithoutAppDataTheConfigFolderIsUsed) {
    // The XDG rules call for absolute paths, so a relative value counts as not set and
    // HOME/.config is used, just as with no value at all.
    const std::pair<std::string, std::filesystem::path> cases[] = {
        {"XDG_CONFIG_HOME=" + shell_quote((temp_ / "xdg").string()), temp_ / "xdg" / "ostavel"},
        {"XDG_CONFIG_HOME=relative/ignored", temp_ / ".config" / "ostavel"},
        {"", temp_ / ".config" / "ostavel"},
    };
    for (const auto& [environment, folder] : cases) {
        CmdRun set = run(environment, {"settings_set", R"({"settings":{"edge":"right"}})"});
        EXPECT_EQ(set.status, 0) << set.err;
        EXPECT_NE(testing::read_file(folder / "settings.json").find("\"right\""), std::string::npos) << environment;
        // The last two cases share a folder, and a file left by the one would let the other pass
        // without writing anything.
        std::filesystem::remove_all(folder);
    }
}

TEST_F(OstavelCmd, TheAsynchronousCommandsAreWaitedFor) {
    CmdRun launched = run(appdata(), {"pin_launch", R"({"id":"none"})"});
    EXPECT_EQ(launched.status, 1) << launched.err;
    EXPECT_EQ(launched.out, "{\"action\":\"launched\",\"error\":\"Pin not found: none\"}\n");

    // No desktop entries where the scan looks.
    CmdRun scanned = run(appdata() + " XDG_DATA_DIRS=" + shell_quote((temp_ / "no-data").string()), {"apps_scan"});
    EXPECT_EQ(scanned.status, 0) << scanned.err;
    EXPECT_EQ(scanned.out, "[]\n");
}

TEST_F(OstavelCmd, WithoutADesktopTheDockCommandsDoNothing) {
    // With no dock to reach, both commands still print the plain null reply and no error.
    EXPECT_EQ(run(appdata(), {"dock_set_expanded", R"({"expanded":true})"}).out, "null\n");
    EXPECT_EQ(run(appdata(), {"dock_set_panel", R"({"open":true})"}).out, "null\n");
}

// Start with login registers the dock that really runs: the one beside ostavel-cmd, else the
// one on PATH; with neither it says so and writes no entry.
TEST_F(OstavelCmd, StartWithLoginRegistersTheDockBesideItElseOnPathElseNone) {
    auto bin = temp_ / "bin";
    auto on_path = temp_ / "on-path";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(on_path);
    // The program looks for the dock in its own folder. A copy in a new folder lets the test
    // decide what stands beside it, whatever the build folder holds.
    std::filesystem::copy_file(OSTAVEL_CMD_PATH, bin / "ostavel-cmd");
    program_ = (bin / "ostavel-cmd").string();
    // The file only has to exist and be executable to count as the dock; the test registers it and
    // does not run it.
    auto make_program = [](const std::filesystem::path& path) {
        testing::write_file(path, "#!/bin/sh\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    };
    auto entry = temp_ / ".config" / "autostart" / "Ostavel.desktop";
    // The test's folder comes first, ahead of the system folders. The first case needs both of
    // those to be without a program named ostavel.
    std::string path = "PATH=" + shell_quote(on_path.string() + ":/usr/bin:/bin");

    // Nothing to register: the setting is kept, the entry is not written, and the reason is told.
    CmdRun none = run(appdata() + " " + path, {"settings_set", R"({"settings":{"autostart":true}})"});
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.err.find("[ostavel] autostart sync failed: the program ostavel was found neither beside this "
                            "program nor on PATH"),
              std::string::npos)
        << none.err;
    EXPECT_FALSE(std::filesystem::exists(entry));
    // Switched off again so that the next run turns the setting on afresh, now with a dock to
    // find.
    EXPECT_EQ(run(appdata(), {"settings_set", R"({"settings":{"autostart":false}})"}).status, 0);

    make_program(on_path / "ostavel");
    CmdRun found = run(appdata() + " " + path, {"settings_set", R"({"settings":{"autostart":true}})"});
    EXPECT_EQ(found.err, "");
    EXPECT_NE(testing::read_file(entry).find("Exec=\"" + (on_path / "ostavel").string() + "\"\n"), std::string::npos);
    EXPECT_EQ(run(appdata(), {"settings_set", R"({"settings":{"autostart":false}})"}).err, "");
    // Switching the setting off takes the entry away again, so the entry read below can only come
    // from the last run.
    EXPECT_FALSE(std::filesystem::exists(entry));

    make_program(bin / "ostavel");  // beside it wins over PATH
    CmdRun beside = run(appdata() + " " + path, {"settings_set", R"({"settings":{"autostart":true}})"});
    EXPECT_EQ(beside.err, "");
    // Both folders now hold a dock, so the path in the entry tells which one was chosen.
    EXPECT_NE(testing::read_file(entry).find("Exec=\"" + (bin / "ostavel").string() + "\"\n"), std::string::npos);
}

}  // namespace
}  // namespace ostavel
