/*
 * Shows the system's open dialog for one request from the page and replies once, with the choice
 * or with an error text. The request sets the dialog's options, the dialog runs until it closes,
 * and its shell items are then turned into UTF-8 paths. COM must already be initialised on the
 * calling thread.
 */
#include "shell/win32/file_picker.h"

#include "shell/picker_request.h"
#include "platform/win32/os_error.h"
#include "platform/win32/wide_text.h"

#include <shobjidl.h>

#include <optional>
#include <vector>

namespace ostavel {
namespace {

// Owns one COM reference and releases it at the end of the scope, early returns included. Not to
// be copied: both copies would release the same pointer.
template <typename T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p != nullptr) p->Release();
    }
};

std::optional<std::string> path_of(IShellItem* item) {
    PWSTR path = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
    std::string utf8 = narrow(path);
    // The shell allocates the path and the caller frees it, here once the UTF-8 copy is made.
    CoTaskMemFree(path);
    return utf8;
}

std::vector<std::string> chosen_paths(IFileOpenDialog* dialog) {
    std::vector<std::string> paths;
    Released<IShellItemArray> items;
    DWORD count = 0;
    // GetCount is reached only if GetResults succeeded, so items.p is set by then. GetResults
    // serves a single choice as well as several.
    if (FAILED(dialog->GetResults(&items.p)) || FAILED(items.p->GetCount(&count))) return paths;
    for (DWORD i = 0; i < count; ++i) {
        Released<IShellItem> item;
        // An item that cannot be read or has no file-system path is left out; the others are still
        // answered.
        if (SUCCEEDED(items.p->GetItemAt(i, &item.p))) {
            if (auto path = path_of(item.p)) paths.push_back(std::move(*path));
        }
    }
    return paths;
}

std::string failure(const char* what, HRESULT result) {
    return std::string(what) + ": " + os_error_text(static_cast<unsigned long>(result));
}

}  // namespace

void set_picker_options(IFileOpenDialog& dialog, const PickerRequest& request) {
    FILEOPENDIALOGOPTIONS flags = 0;
    // SetOptions replaces the whole set, so the dialog's own defaults are read first and added to.
    dialog.GetOptions(&flags);
    flags |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST;
    if (request.directory) flags |= FOS_PICKFOLDERS;
    if (request.multiple) flags |= FOS_ALLOWMULTISELECT;
    // A picked shortcut is pinned as the shortcut, with its arguments and its own target kind;
    // by default the dialog answers the file it points to, or nothing for one without a file.
    if (!request.directory) flags |= FOS_FILEMUSTEXIST | FOS_NODEREFERENCELINKS;
    dialog.SetOptions(flags);
}

void open_file_picker(HWND parent, const JsonValue& options, const std::function<void(bool, std::string)>& reply) {
    PickerRequest request = read_picker_request(options);
    Released<IFileOpenDialog> dialog;
    HRESULT made = CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.p));
    if (FAILED(made)) {
        reply(false, failure("cannot open the file dialog", made));
        return;
    }
    set_picker_options(*dialog.p, request);

    HRESULT shown = dialog.p->Show(parent);
    std::optional<std::vector<std::string>> chosen;
    if (SUCCEEDED(shown)) {
        chosen = chosen_paths(dialog.p);
    } else if (shown != HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
        reply(false, failure("cannot show the file dialog", shown));
        return;
    }
    reply(true, picker_answer(chosen, request));
}

}  // namespace ostavel
