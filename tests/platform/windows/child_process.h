/*
 * Starts a program in the constructor and keeps its process handle until the destructor terminates
 * it, so the child lasts no longer than the object. A failed start throws nothing: pid() stays 0,
 * which a test has to check first.
 */
#pragma once
// A program started for a test, ended when the test ends.

#include "platform/win32/command_line.h"
#include "platform/win32/unique_handle.h"

#include <windows.h>

#include <string>
#include <vector>

namespace ostavel::testing {

class ChildProcess {
public:
    explicit ChildProcess(const std::wstring& program, const std::vector<std::wstring>& words = {}) {
        std::wstring line = command_line(program, words);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        // CreateProcessW may write into the command line, so it gets the buffer of a local string.
        if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &started)) {
            process_ = UniqueHandle(started.hProcess);
            UniqueHandle thread(started.hThread);
            pid_ = started.dwProcessId;
            // Gives a windowed program up to ten seconds to wait for input; for a console program
            // the call returns at once.
            WaitForInputIdle(process_.get(), 10000);
        }
    }
    ~ChildProcess() {
        if (process_) {
            TerminateProcess(process_.get(), 0);
            // TerminateProcess only begins the ending; the wait lets it finish.
            WaitForSingleObject(process_.get(), 10000);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD pid() const { return pid_; }
    HANDLE handle() const { return process_.get(); }

private:
    UniqueHandle process_;
    DWORD pid_ = 0;
};

}  // namespace ostavel::testing
