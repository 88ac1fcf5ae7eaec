#include "platform/win32/shell_starter.h"

#include "platform/win32/apartment_thread.h"
#include "platform/win32/command_line.h"
#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <optional>

namespace ostavel {
namespace {

// ERROR_ELEVATION_REQUIRED, which MinGW's winerror.h lacks.
constexpr DWORD kElevationRequired = 740;

bool is_folder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring absolute_path(const std::wstring& path) {
    if (path.starts_with(LR"(\\?\)")) return path;
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    size = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    full.resize(size);
    return full;
}

// A folder window showing the folder; false when the shell could not make one. In an apartment.
bool show_folder_window(const std::wstring& folder) {
    std::wstring absolute = absolute_path(folder);
    if (absolute.empty()) return false;
    PIDLIST_ABSOLUTE item = ILCreateFromPathW(absolute.c_str());
    if (item == nullptr) return false;
    PCUITEMID_CHILD selection[] = {reinterpret_cast<PCUITEMID_CHILD>(item)};
    HRESULT shown = SHOpenFolderAndSelectItems(item, 1, selection, 0);
    ILFree(item);
    return shown == S_OK;
}

// ShellExecuteExW in an apartment of its own. The shell is told to finish with the request before
// it returns (SEE_MASK_NOASYNC), since the apartment ends right after. The Win32 error of a
// failure (that thread's last error); nothing on success.
std::optional<DWORD> shell_execute(SHELLEXECUTEINFOW& execute) {
    execute.cbSize = sizeof execute;
    execute.fMask |= SEE_MASK_NOASYNC;
    return run_in_apartment_thread([&]() -> std::optional<DWORD> {
        if (ShellExecuteExW(&execute)) return std::nullopt;
        return GetLastError();
    });
}

}  // namespace

Status spawn_through_shell(const std::string& program, const std::vector<std::string>& words,
                           const std::optional<std::string>& working_folder) {
    std::wstring file = widen(program);
    std::vector<std::wstring> wide_words;
    for (const auto& word : words) wide_words.push_back(widen(word));
    std::wstring parameters = argument_line(wide_words);
    std::wstring folder = working_folder ? widen(*working_folder) : std::wstring{};
    SHELLEXECUTEINFOW execute{};
    execute.lpFile = file.c_str();
    execute.lpParameters = parameters.c_str();
    execute.lpDirectory = working_folder ? folder.c_str() : nullptr;
    execute.nShow = SW_SHOWNORMAL;
    if (auto failed = shell_execute(execute)) return Error{os_error_text(*failed)};
    return {};
}

Status ShellStarter::start_shortcut(const std::string& shortcut, const std::optional<std::string>& args) {
    std::wstring file = widen(shortcut);
    std::wstring parameters = args ? widen(*args) : std::wstring{};
    SHELLEXECUTEINFOW execute{};
    // As ShellExecuteW: no message box of the shell's own, the refusal is answered to the caller.
    execute.fMask = SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = L"open";
    execute.lpFile = file.c_str();
    execute.lpParameters = args ? parameters.c_str() : nullptr;
    execute.nShow = SW_SHOWNORMAL;
    if (!shell_execute(execute)) return {};
    return Error{"ShellExecute code " + std::to_string(reinterpret_cast<INT_PTR>(execute.hInstApp))};
}

Status ShellStarter::spawn(const std::string& program, const std::vector<std::string>& words,
                           const std::optional<std::string>& working_folder) {
    std::wstring application = widen(program);
    std::vector<std::wstring> wide_words;
    for (const auto& word : words) wide_words.push_back(widen(word));
    std::wstring line = command_line(application, wide_words);
    std::wstring folder = working_folder ? widen(*working_folder) : std::wstring{};
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        working_folder ? folder.c_str() : nullptr, &startup, &started)) {
        // The manifest asks for administrator rights: only the shell can ask the user's consent.
        if (GetLastError() == kElevationRequired) return spawn_through_shell(program, words, working_folder);
        return Error{last_error_text()};
    }
    // Neither waited for nor tracked.
    UniqueHandle process(started.hProcess);
    UniqueHandle thread(started.hThread);
    return {};
}

Status ShellStarter::open_with_shell(const std::string& path_or_address) {
    std::wstring path = widen(path_or_address);
    bool folder = is_folder(path);
    if (folder && run_in_apartment_thread([&] { return show_folder_window(path); })) return {};
    SHELLEXECUTEINFOW execute{};
    execute.lpVerb = folder ? L"explore" : nullptr;
    execute.lpFile = path.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (auto failed = shell_execute(execute)) return Error{os_error_text(*failed)};
    return {};
}

}  // namespace ostavel
