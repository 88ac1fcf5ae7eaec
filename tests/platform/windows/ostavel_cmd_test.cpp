// ostavel-cmd.exe as scripts use it on Windows: UTF-16 words in, UTF-8 with plain line feeds
// out, the data in %APPDATA%\ostavel.

#include "built_program.h"
#include "core/pins/target_path.h"
#include "platform/win32/command_line.h"
#include "platform/win32/registry_key.h"
#include "platform/win32/run_key_autostart.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"
#include "scoped_environment.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

namespace ostavel {
namespace {

struct CmdRun {
    DWORD status = 0;
    std::string out;
    std::string err;
};

// Reads until ReadFile fails or yields nothing, which for a pipe comes once its last write handle
// is closed. A write end still open in this process would keep it waiting forever.
std::string read_all(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    return text;
}

// Each test runs the real program through run(), which captures both output streams and the exit
// status. The data folder lies under a temporary folder of the test's own, so successive runs
// within one test share their pins and settings while two tests never do.
class OstavelCmdExe : public ::testing::Test {
protected:
    CmdRun run(const std::vector<std::string>& words) {
        // The TRUE makes both ends of each pipe inheritable; the child needs just the write ends,
        // so the read ends are taken out again below.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
        CreatePipe(&out_read, &out_write, &inherit, 0);
        CreatePipe(&err_read, &err_write, &inherit, 0);
        UniqueHandle out_reader(out_read), out_writer(out_write), err_reader(err_read), err_writer(err_write);
        SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);

        std::wstring program = testing::built_program(OSTAVEL_CMD_PATH);
        std::vector<std::wstring> wide;
        for (const auto& word : words) wide.push_back(widen(word));
        std::wstring line = command_line(program, wide);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = out_write;
        startup.hStdError = err_write;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        PROCESS_INFORMATION started{};
        CmdRun result;
        if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &started)) {
            // Marks a start that failed; the tests expect 0, 1 or 2, so it cannot pass for a real
            // outcome.
            result.status = 999;
            return result;
        }
        UniqueHandle process(started.hProcess), thread(started.hThread);
        // The child has its own copies of the write ends by now. This process must give up its own
        // before reading, or the reads would never come to an end.
        out_writer.reset();
        err_writer.reset();
        // Both pipes are drained at the same time. Read one after the other, a child that fills
        // the second pipe's buffer would block while this side still waits for the end of the
        // first.
        std::thread errors([&] { result.err = read_all(err_read); });
        result.out = read_all(out_read);
        errors.join();
        // The pipes can close before the process has ended, and until then GetExitCodeProcess
        // would answer STILL_ACTIVE (259).
        WaitForSingleObject(process.get(), INFINITE);
        GetExitCodeProcess(process.get(), &result.status);
        return result;
    }

    testing::TempFolder temp_;
    std::filesystem::path roaming_ = temp_.path() / path_from_text("Zoë") / "Roaming";
    // Set after roaming_, which is built from temp_, and put back before the folder is removed, as
    // members are destroyed in reverse order.
    testing::ScopedEnvironment appdata_{L"APPDATA", roaming_.native()};
};

TEST_F(OstavelCmdExe, PinsWithWindowsAndNonAsciiPathsRoundTrip) {
    CmdRun app = run({"pins_add", R"({"target":"C:\\Tools\\Editor.EXE"})"});
    EXPECT_EQ(app.status, 0u) << app.err;
    // Only the end of the line is compared; what stands before the label is left open. The label
    // is the file name without its folder and extension.
    EXPECT_TRUE(app.out.ends_with(R"(","label":"Editor","kind":"app","target":"C:\\Tools\\Editor.EXE"})"
                                  "\n"))
        << app.out;

    // A folder that exists, with a name that is not ASCII: it is a folder pin.
    auto folder = temp_.path() / path_from_text("Gỡ bỏ");
    std::filesystem::create_directories(folder);
    std::string folder_text = path_text(folder);
    std::string escaped;
    // Inside a JSON string a backslash is written twice, so C:\a has to be sent as C:\\a.
    for (char c : folder_text) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    CmdRun place = run({"pins_add", R"({"target":")" + escaped + R"("})"});
    EXPECT_EQ(place.status, 0u) << place.err;
    EXPECT_TRUE(place.out.ends_with(R"(","label":"Gỡ bỏ","kind":"folder","target":")" + escaped + "\"}\n"))
        << place.out;

    CmdRun listed = run({"pins_list"});
    EXPECT_EQ(listed.status, 0u);
    // Each pin was printed with a line feed at its end. Cutting off that one character and joining
    // the two by a comma within brackets gives the list, in the order of pinning.
    EXPECT_EQ(listed.out,
              "[" + app.out.substr(0, app.out.size() - 1) + "," + place.out.substr(0, place.out.size() - 1) + "]\n");
    // A stream in the C runtime's text mode would write each line feed as a carriage return and a
    // line feed.
    EXPECT_EQ(listed.out.find('\r'), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(roaming_ / "ostavel" / "pins.json"));

    CmdRun failed = run({"pins_update", R"({"pin":{"id":"x","label":"","kind":"app","target":""}})"});
    EXPECT_EQ(failed.status, 1u);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "Pin not found: x\n");
    // Started without any words it ends with 2, apart from the 1 of a command that failed.
    EXPECT_EQ(run({}).status, 2u);

    // The help's examples are quoted for cmd.exe and name Windows paths.
    CmdRun help = run({"--help"});
    EXPECT_EQ(help.status, 0u);
    EXPECT_NE(help.out.find("\n      ostavel-cmd pins_add \"{\\\"target\\\":\\\"C:/Users/me/Documents\\\"}\"\n"),
              std::string::npos)
        << help.out;
}

TEST_F(OstavelCmdExe, SettingsAreKeptAndStartWithLoginRegistersTheDockBesideIt) {
    CmdRun set = run({"settings_set", R"({"settings":{"edge":"right","autostart":true}})"});
    EXPECT_EQ(set.status, 0u) << set.err;
    EXPECT_EQ(set.err, "");
    CmdRun got = run({"settings_get"});
    EXPECT_NE(got.out.find(R"("edge":"right")"), std::string::npos) << got.out;
    EXPECT_NE(testing::read_file(roaming_ / "ostavel" / "settings.json").find("\"right\""), std::string::npos);

    wchar_t command[1024] = {};
    // The registry counts in bytes, not characters: 2048 for this buffer.
    DWORD size = sizeof command;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Ostavel", RRF_RT_REG_SZ, nullptr, command, &size),
              ERROR_SUCCESS);
    auto dock = std::filesystem::path(testing::built_program(OSTAVEL_CMD_PATH)).parent_path() / L"ostavel.exe";
    EXPECT_EQ(std::wstring(command), L"\"" + dock.native() + L"\" ");

    CmdRun unset = run({"settings_set", R"({"settings":{"autostart":false}})"});
    EXPECT_EQ(unset.err, "");
    // Without a buffer the call only tells whether the value can be read; switching autostart off
    // must have removed it.
    EXPECT_NE(RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Ostavel", RRF_RT_REG_SZ, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
}

TEST_F(OstavelCmdExe, TheAsynchronousCommandsAreWaitedFor) {
    CmdRun launched = run({"pin_launch", R"({"id":"none"})"});
    EXPECT_EQ(launched.status, 1u) << launched.err;  // the outcome tells of an error
    // The error travels inside the JSON on standard output, even though the exit status is 1.
    EXPECT_EQ(launched.out, "{\"action\":\"launched\",\"error\":\"Pin not found: none\"}\n");
    CmdRun places = run({"places_scan"});
    EXPECT_EQ(places.status, 0u);
    // Only the first entry is compared, as the places after it depend on the machine.
    EXPECT_TRUE(places.out.starts_with(R"([{"name":"C:","target":"C:\\"})")) << places.out;
}

}  // namespace
}  // namespace ostavel
