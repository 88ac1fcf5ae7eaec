#include "platform/win32/shell_starter.h"

#include "platform/win32/command_line.h"
#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

namespace ostavel {
namespace {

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

// A folder window showing the folder; false when the shell could not make one.
bool show_folder_window(const std::wstring& folder) {
    std::wstring absolute = absolute_path(folder);
    if (absolute.empty()) return false;
    // The thread keeps its apartment: the shell's folder window may still be talking to it.
    (void)CoInitialize(nullptr);
    PIDLIST_ABSOLUTE item = ILCreateFromPathW(absolute.c_str());
    if (item == nullptr) return false;
    PCUITEMID_CHILD selection[] = {reinterpret_cast<PCUITEMID_CHILD>(item)};
    HRESULT shown = SHOpenFolderAndSelectItems(item, 1, selection, 0);
    ILFree(item);
    return shown == S_OK;
}

}  // namespace

Status ShellStarter::start_shortcut(const std::string& shortcut, const std::optional<std::string>& args) {
    std::wstring parameters = args ? widen(*args) : std::wstring{};
    auto code = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", widen(shortcut).c_str(),
                                                        args ? parameters.c_str() : nullptr, nullptr, SW_SHOWNORMAL));
    if (code > 32) return {};
    return Error{"ShellExecute code " + std::to_string(code)};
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
    if (folder && show_folder_window(path)) return {};
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.lpVerb = folder ? L"explore" : nullptr;
    execute.lpFile = path.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&execute)) return {};
    return Error{last_error_text()};
}

}  // namespace ostavel
