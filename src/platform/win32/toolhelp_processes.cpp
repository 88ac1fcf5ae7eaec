/*
 * Lists the running processes by walking one Toolhelp snapshot and asking each process in turn for
 * its executable's path. The snapshot is fixed at one moment but the paths are read afterwards, so
 * a process may be gone by then; it stays in the list with its id and no path.
 */
#include "platform/win32/toolhelp_processes.h"

#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <tlhelp32.h>

namespace ostavel {
namespace {

// Nothing for a process whose path cannot be read (access refused, gone) or is no valid text.
std::optional<std::string> image_path(DWORD pid) {
    // This limited right is granted for many processes that refuse fuller query access.
    UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) return std::nullopt;
    std::wstring path(32768, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    // On input size is the buffer's capacity, on success the length without the terminator, hence
    // the resize.
    if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &size)) return std::nullopt;
    path.resize(size);
    return narrow_exact(path);
}

}  // namespace

Result<std::vector<RunningProcess>> ToolhelpProcessList::snapshot() {
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return Error{last_error_text()};
    std::vector<RunningProcess> processes;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the structure's size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        processes.push_back({entry.th32ProcessID, image_path(entry.th32ProcessID)});
    }
    return processes;
}

std::uint32_t ToolhelpProcessList::own_pid() { return GetCurrentProcessId(); }

}  // namespace ostavel
