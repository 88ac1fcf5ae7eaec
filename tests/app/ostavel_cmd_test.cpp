// ostavel-cmd as scripts use it: where it keeps the data, what it prints, how it exits.

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

namespace ostavel {
namespace {

struct CmdRun {
    int status;
    std::string out;
    std::string err;
};

std::string shell_quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class OstavelCmd : public ::testing::Test {
protected:
    CmdRun run(const std::string& environment, const std::vector<std::string>& words) {
        std::string command = "env -u APPDATA -u XDG_CONFIG_HOME HOME=" + shell_quote(temp_.path().string()) + " " +
                              environment + " " + shell_quote(program_);
        for (const auto& word : words) command += " " + shell_quote(word);
        auto err_file = temp_ / "stderr";
        command += " 2>" + shell_quote(err_file.string());
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        int status = pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, testing::read_file(err_file)};
    }
    std::string appdata() const { return "APPDATA=" + shell_quote((temp_ / "roaming").string()); }

    testing::TempFolder temp_;
    std::string program_ = OSTAVEL_CMD_PATH;
};

TEST_F(OstavelCmd, PrintsTheReplyOrTheErrorAndExitsAccordingly) {
    CmdRun added = run(appdata(), {"pins_add", R"({"target":"/srv/notes/"})"});
    EXPECT_EQ(added.status, 0);
    EXPECT_TRUE(added.out.starts_with("{\"id\":\"")) << added.out;
    EXPECT_TRUE(added.out.ends_with(R"(","label":"notes","kind":"folder","target":"/srv/notes/"})"
                                    "\n"))
        << added.out;
    EXPECT_TRUE(std::filesystem::exists(temp_ / "roaming" / "ostavel" / "pins.json"));

    CmdRun listed = run(appdata(), {"pins_list"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "[" + added.out.substr(0, added.out.size() - 1) + "]\n");

    CmdRun failed = run(appdata(), {"pins_update", R"({"pin":{"id":"x","label":"","kind":"app","target":""}})"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "Pin not found: x\n");

    EXPECT_EQ(run(appdata(), {"pins_lis"}).err, "command pins_lis not found\n");
    EXPECT_EQ(run(appdata(), {"pins_add", "not json"}).status, 1);
}

TEST_F(OstavelCmd, UsageErrorsExitWithTwo) {
    EXPECT_EQ(run(appdata(), {}).status, 2);
    EXPECT_EQ(run(appdata(), {"pins_list", "{}", "extra"}).status, 2);
}

TEST_F(OstavelCmd, WithoutAppDataTheConfigFolderIsUsed) {
    const std::pair<std::string, std::filesystem::path> cases[] = {
        {"XDG_CONFIG_HOME=" + shell_quote((temp_ / "xdg").string()), temp_ / "xdg" / "ostavel"},
        {"XDG_CONFIG_HOME=relative/ignored", temp_ / ".config" / "ostavel"},
        {"", temp_ / ".config" / "ostavel"},
    };
    for (const auto& [environment, folder] : cases) {
        CmdRun set = run(environment, {"settings_set", R"({"settings":{"edge":"right"}})"});
        EXPECT_EQ(set.status, 0) << set.err;
        EXPECT_NE(testing::read_file(folder / "settings.json").find("\"right\""), std::string::npos) << environment;
        std::filesystem::remove_all(folder);
    }
}

TEST_F(OstavelCmd, TheAsynchronousCommandsAreWaitedFor) {
    CmdRun launched = run(appdata(), {"pin_launch", R"({"id":"none"})"});
    EXPECT_EQ(launched.status, 0) << launched.err;
    EXPECT_EQ(launched.out, "{\"action\":\"launched\",\"error\":\"Pin not found: none\"}\n");

    // No desktop entries where the scan looks.
    CmdRun scanned = run(appdata() + " XDG_DATA_DIRS=" + shell_quote((temp_ / "no-data").string()), {"apps_scan"});
    EXPECT_EQ(scanned.status, 0) << scanned.err;
    EXPECT_EQ(scanned.out, "[]\n");
}

TEST_F(OstavelCmd, WithoutADesktopTheDockCommandsDoNothing) {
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
    std::filesystem::copy_file(OSTAVEL_CMD_PATH, bin / "ostavel-cmd");
    program_ = (bin / "ostavel-cmd").string();
    auto make_program = [](const std::filesystem::path& path) {
        testing::write_file(path, "#!/bin/sh\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    };
    auto entry = temp_ / ".config" / "autostart" / "Ostavel.desktop";
    std::string path = "PATH=" + shell_quote(on_path.string() + ":/usr/bin:/bin");

    // Nothing to register: the setting is kept, the entry is not written, and the reason is told.
    CmdRun none = run(appdata() + " " + path, {"settings_set", R"({"settings":{"autostart":true}})"});
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.err.find("[ostavel] autostart sync failed: the program ostavel was found neither beside this "
                            "program nor on PATH"),
              std::string::npos)
        << none.err;
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_EQ(run(appdata(), {"settings_set", R"({"settings":{"autostart":false}})"}).status, 0);

    make_program(on_path / "ostavel");
    CmdRun found = run(appdata() + " " + path, {"settings_set", R"({"settings":{"autostart":true}})"});
    EXPECT_EQ(found.err, "");
    EXPECT_NE(testing::read_file(entry).find("Exec=\"" + (on_path / "ostavel").string() + "\"\n"), std::string::npos);
    EXPECT_EQ(run(appdata(), {"settings_set", R"({"settings":{"autostart":false}})"}).err, "");
    EXPECT_FALSE(std::filesystem::exists(entry));

    make_program(bin / "ostavel");  // beside it wins over PATH
    CmdRun beside = run(appdata() + " " + path, {"settings_set", R"({"settings":{"autostart":true}})"});
    EXPECT_EQ(beside.err, "");
    EXPECT_NE(testing::read_file(entry).find("Exec=\"" + (bin / "ostavel").string() + "\"\n"), std::string::npos);
}

}  // namespace
}  // namespace ostavel
