#pragma once
// The system's open dialog (IFileOpenDialog) for the page's "browse" buttons: files (several)
// or one folder.

#include "shell/picker_request.h"

#include <windows.h>

#include <shobjidl.h>

#include <functional>
#include <string>

namespace ostavel {

// `options` holds the booleans `directory` and `multiple`. `reply` gets the JSON answer, or
// false and a text when the dialog cannot be shown. Returns when the dialog has closed.
void open_file_picker(HWND parent, const JsonValue& options, const std::function<void(bool, std::string)>& reply);

// The dialog's options for `request`, added to its own: file-system items that exist; a shortcut
// file is answered as itself, not as the file it points to.
void set_picker_options(IFileOpenDialog& dialog, const PickerRequest& request);

}  // namespace ostavel
