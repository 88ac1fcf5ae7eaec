#include "platform/win32/shell_link.h"

#include "platform/win32/com_apartment.h"
#include "platform/win32/com_pointer.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <msi.h>
#include <shlobj.h>

namespace ostavel {
namespace {

bool is_advertised(IShellLinkW& link) {
    ComPointer<IShellLinkDataList> data;
    DWORD flags = 0;
    return SUCCEEDED(link.QueryInterface(IID_IShellLinkDataList, data.out())) && SUCCEEDED(data->GetFlags(&flags)) &&
           (flags & SLDF_HAS_DARWINID) != 0;
}

// The installed program of a shortcut the installer advertised: its path field holds only the
// installer's icon file, the program is where the installer put the shortcut's component.
std::optional<std::string> installed_target(const std::wstring& shortcut) {
    wchar_t product[39] = {};
    wchar_t feature[MAX_FEATURE_CHARS + 1] = {};
    wchar_t component[39] = {};
    if (MsiGetShortcutTargetW(shortcut.c_str(), product, feature, component) != ERROR_SUCCESS) return std::nullopt;
    wchar_t path[MAX_PATH * 2] = {};
    DWORD size = MAX_PATH * 2;
    // Installed elsewhere (on demand, or only at its source) is no program on this disk.
    if (MsiGetComponentPathW(product, component, path, &size) != INSTALLSTATE_LOCAL) return std::nullopt;
    std::string target = narrow({path, wcsnlen(path, MAX_PATH * 2)});
    if (target.empty()) return std::nullopt;
    return target;
}

}  // namespace

std::optional<std::string> ShellLinkReader::resolve_shortcut(const std::string& shortcut) {
    ComApartment apartment;
    ComPointer<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.out()))) {
        return std::nullopt;
    }
    ComPointer<IPersistFile> file;
    std::wstring wide = widen(shortcut);
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.out()))) return std::nullopt;
    if (FAILED(file->Load(wide.c_str(), STGM_READ))) return std::nullopt;
    if (is_advertised(*link.get())) return installed_target(wide);
    wchar_t target[520] = {};
    if (FAILED(link->GetPath(target, 520, nullptr, 0))) return std::nullopt;
    std::string path = narrow({target, wcsnlen(target, 520)});
    if (path.empty()) return std::nullopt;
    return path;
}

}  // namespace ostavel
