// Start with login through the autostart folder, against real files.

#include "platform/linux/autostart_entry.h"
#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace ostavel {
namespace {

// Checks AutostartEntry by writing, reading, launching and removing real entries below a temporary
// folder. The fixture points HOME and XDG_CONFIG_HOME there before a test body runs, which makes
// entry_ the place where the entry must appear. temp_ has to stay declared before entry_, whose
// initialiser uses it. The first test also starts the entry through gio and compares the path the
// program saw with the path given.
class Autostart : public ::testing::Test {
protected:
    Autostart() {
        environment_.set("HOME", (temp_ / "home").string());
        environment_.set("XDG_CONFIG_HOME", (temp_ / "config").string());
    }

    testing::TempFolder temp_;
    std::filesystem::path entry_ = temp_ / "config" / "autostart" / "Ostavel.desktop";
    testing::ScopedEnvironment environment_;
};

// What the session does with the entry at login, done by GLib's own launcher.
std::string started_by_gio(const std::filesystem::path& entry, const std::filesystem::path& marker) {
    // A marker left by the previous program would end the wait below at once and be taken for this
    // one's.
    std::filesystem::remove(marker);
    std::string command = "gio launch '" + entry.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string said;
    char buffer[512];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
    pclose(pipe);
    // gio may return before the program has run, so the marker is polled for up to 100 times 50
    // ms, five seconds.
    for (int waited = 0; waited < 100 && !std::filesystem::exists(marker); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Anything gio printed goes in front, so comparing with the bare path also fails when the
    // launcher complained.
    return said + testing::read_file(marker);
}

TEST_F(Autostart, EnableWritesAnEntryThatStartsExactlyTheProgramAndDisableRemovesIt) {
    auto marker = temp_ / "started";
    // Every character that means something in an Exec line, in the program's path; "%" alone
    // too, since it changes how the line is written.
    const std::filesystem::path programs[] = {
        temp_ / "opt" / "My \"Apps\" $HOME `x` \\ dock" / "ostavel",
        temp_ / "opt" / "My \"Apps\" $HOME `x` 100% %f %% \\ dock" / "ostavel",
        temp_ / "opt" / "100%" / "ostavel",
    };
    for (const auto& program : programs) {
        // The script records $0, the path it was started by, with no newline, so the result
        // compares directly with program.
        testing::write_file(program, "#!/bin/sh\nprintf '%s' \"$0\" > '" + marker.string() + "'\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        AutostartEntry autostart(program.string());
        EXPECT_EQ(AutostartEntry::entry_path(), entry_.string());

        ASSERT_TRUE(autostart.is_enabled().ok());
        // Holds for the second and third programs only because the pass before ended by disabling.
        EXPECT_FALSE(autostart.is_enabled().value());

        ASSERT_TRUE(autostart.enable().ok());
        EXPECT_TRUE(autostart.is_enabled().value());
        EXPECT_EQ(started_by_gio(entry_, marker), program.string()) << testing::read_file(entry_);

        ASSERT_TRUE(autostart.disable().ok());
        EXPECT_FALSE(std::filesystem::exists(entry_));
        EXPECT_FALSE(autostart.is_enabled().value());
        // Removing an absent entry must be an error with the system's text, not a quiet success.
        Status again = autostart.disable();
        ASSERT_FALSE(again.ok());
        EXPECT_EQ(again.error(), "No such file or directory (os error 2)");
    }
}

TEST_F(Autostart, AnEntryTheUserSwitchedOffCountsAsDisabledUntilEnabledAgain) {
    struct Case {
        std::string extra;
        bool enabled;
    } cases[] = {
        {"", true},
        {"Hidden=true\n", false},
        {"X-GNOME-Autostart-enabled=false\n", false},
        {"Hidden=false\nX-GNOME-Autostart-enabled=true\n", true},
    };
    AutostartEntry autostart("/opt/ostavel/ostavel");
    for (const auto& c : cases) {
        testing::write_file(entry_,
                            "[Desktop Entry]\nType=Application\nName=Ostavel\nExec=/opt/ostavel/ostavel\n" + c.extra);
        // A switched-off entry is still a successful read: ok() with the value false.
        auto enabled = autostart.is_enabled();
        ASSERT_TRUE(enabled.ok()) << enabled.error();
        EXPECT_EQ(enabled.value(), c.enabled) << c.extra;
    }
    ASSERT_TRUE(autostart.enable().ok());
    EXPECT_TRUE(autostart.is_enabled().value());
}

TEST_F(Autostart, AFolderThatCannotBeWrittenIsReported) {
    testing::write_file(temp_ / "config" / "autostart", "a file where the folder should be");
    Status enabled = AutostartEntry("/opt/ostavel/ostavel").enable();
    ASSERT_FALSE(enabled.ok());
    // On Linux 17 is EEXIST and 20 is ENOTDIR; either fits a file that stands where a folder is
    // needed.
    EXPECT_TRUE(enabled.error().ends_with("(os error 17)") || enabled.error().ends_with("(os error 20)"))
        << enabled.error();
}

}  // namespace
}  // namespace ostavel
