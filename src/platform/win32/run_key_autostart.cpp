#include "platform/win32/run_key_autostart.h"

#include "platform/win32/os_error.h"
#include "platform/win32/registry_key.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <array>

namespace ostavel {
namespace {

// The start-up manager's value starts with a flag word whose lowest bit says disabled (02 or 06
// enabled, 03 or 07 disabled, as Task Manager and Settings write it); the FILETIME after it only
// records when, and may be zero or left over.
bool approval_says_enabled(const std::wstring& name) {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kStartupApprovedKey, 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS) {
        return true;
    }
    std::array<BYTE, 256> data{};
    DWORD size = data.size();
    DWORD type = 0;
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return true;
    return size == 0 || (data[0] & 1) == 0;
}

}  // namespace

Result<bool> RunKeyAutostart::is_enabled() {
    RegistryKey run;
    if (LSTATUS opened = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, run.out());
        opened != ERROR_SUCCESS) {
        return Error{os_error_text(static_cast<unsigned long>(opened))};
    }
    std::wstring name = widen(name_);
    DWORD type = 0;
    if (RegQueryValueExW(run.get(), name.c_str(), nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) return false;
    return approval_says_enabled(name);
}

Status RunKeyAutostart::enable() {
    if (!program_) return Error{"the path of this program is unknown"};
    std::wstring name = widen(name_);
    std::wstring command = widen(autostart_command(*program_, {}));
    RegistryKey run;
    // A fresh profile may lack the Run key; creating it is what registering means.
    LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, run.out(), nullptr);
    if (status == ERROR_SUCCESS) {
        status = RegSetValueExW(run.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    }
    if (status != ERROR_SUCCESS) return Error{os_error_text(static_cast<unsigned long>(status))};

    RegistryKey approval;
    status = RegOpenKeyExW(HKEY_CURRENT_USER, kStartupApprovedKey, 0, KEY_SET_VALUE, approval.out());
    // Without the start-up manager's key nothing can have disabled the entry: it is enabled.
    if (status == ERROR_FILE_NOT_FOUND) return {};
    if (status == ERROR_SUCCESS) {
        constexpr std::array<BYTE, 12> kEnabled{0x02};
        status = RegSetValueExW(approval.get(), name.c_str(), 0, REG_BINARY, kEnabled.data(), kEnabled.size());
    }
    if (status != ERROR_SUCCESS) return Error{os_error_text(static_cast<unsigned long>(status))};
    return {};
}

Status RunKeyAutostart::disable() {
    RegistryKey run;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, run.out());
    if (status == ERROR_SUCCESS) status = RegDeleteValueW(run.get(), widen(name_).c_str());
    if (status != ERROR_SUCCESS) return Error{os_error_text(static_cast<unsigned long>(status))};
    return {};
}

std::string autostart_command(std::string_view executable, const std::vector<std::string>& launch_args) {
    std::string command = "\"" + std::string(executable) + "\" ";
    for (std::size_t i = 0; i < launch_args.size(); ++i) command += (i == 0 ? "" : " ") + launch_args[i];
    return command;
}

}  // namespace ostavel
