#include "platform/win32/shell_link.h"

#include "platform/win32/com_apartment.h"
#include "platform/win32/com_pointer.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <shlobj.h>

namespace ostavel {

std::optional<std::string> ShellLinkReader::resolve_shortcut(const std::string& shortcut) {
    ComApartment apartment;
    ComPointer<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.out()))) {
        return std::nullopt;
    }
    ComPointer<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.out()))) return std::nullopt;
    if (FAILED(file->Load(widen(shortcut).c_str(), STGM_READ))) return std::nullopt;
    wchar_t target[520] = {};
    if (FAILED(link->GetPath(target, 520, nullptr, 0))) return std::nullopt;
    std::string path = narrow({target, wcsnlen(target, 520)});
    if (path.empty()) return std::nullopt;
    return path;
}

}  // namespace ostavel
